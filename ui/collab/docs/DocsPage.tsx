import { useCallback, useEffect, useState, type FormEvent } from "react";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { errorText } from "../../core/http/errorText";
import { getToken } from "../../core/session/session";
import { workspaceApi } from "../../core/workspace/api";
import { useActiveWorkspaceId } from "../../core/workspace/useActiveWorkspaceId";
import { useLivePresence } from "../../core/realtime";
import { docsSurface } from "./page/useDocsPresence";
import { wikiApi } from "./api";
import { PageView } from "./page/PageView";
import { onPagesChanged } from "./pagesSignal";
import type { WikiPage } from "./types";
import { usePageParam } from "./usePageParam";

type Load = { state: "loading" } | { state: "failed"; message: string } | { state: "ready"; pages: WikiPage[] };
/** A load answer, with the workspace it belongs to: another workspace's answer reads as loading. */
type LoadOf = Load & { workspaceId?: string };

/** The "/docs" route: the open page of the workspace's knowledge base. */
export default function DocsPage() {
  const t = useTranslate();
  const workspaceId = useActiveWorkspaceId();
  const signedIn = getToken() !== undefined;
  const [bootstrapped, setBootstrapped] = useState(false);
  const [loaded, setLoad] = useState<LoadOf>({ state: "loading" });
  const load: Load = loaded.workspaceId === workspaceId ? loaded : { state: "loading" };
  const [pageId, setPageId] = usePageParam();
  const openId = load.state === "ready" && pageId && load.pages.some((p) => p.id === pageId) ? pageId : undefined;
  // One connection for the whole of Docs; its surface follows the open page.
  const presence = useLivePresence(workspaceId, docsSurface(openId));

  useEffect(() => {
    // No active workspace but a session: the workspace module picks one.
    if (workspaceId || !signedIn || bootstrapped) return;
    workspaceApi.bootstrapWorkspace().finally(() => setBootstrapped(true));
  }, [workspaceId, signedIn, bootstrapped]);

  const reload = useCallback(() => {
    if (!workspaceId) return;
    wikiApi.listPages(workspaceId).then(
      (pages) => setLoad({ state: "ready", pages, workspaceId }),
      (e: unknown) => setLoad({ state: "failed", message: errorText(e, t("Falha ao carregar os Docs.")), workspaceId }),
    );
  }, [workspaceId, t]);

  useEffect(reload, [reload]);
  useEffect(() => onPagesChanged("page", reload), [reload]);

  const onPagesUpdate = useCallback((update: (pages: WikiPage[]) => WikiPage[]) => {
    setLoad((before) => (before.state === "ready" ? { ...before, pages: update(before.pages) } : before));
  }, []);

  if (!workspaceId) {
    if (!signedIn) return <Centered>{t("Sessão expirada. Faça login novamente para abrir os Docs.")}</Centered>;
    if (!bootstrapped) return <Centered>{t("Carregando Docs…")}</Centered>;
    return <CreateWorkspace />;
  }
  if (load.state === "loading") return <Centered>{t("Carregando Docs…")}</Centered>;
  if (load.state === "failed") return <Centered tone="error">{load.message}</Centered>;

  const page = pageId ? load.pages.find((p) => p.id === pageId) : undefined;
  if (!page) {
    return load.pages.length === 0 ? (
      <Empty title={t("Comece sua base de conhecimento")} text={t("Crie a primeira página pela árvore à esquerda (+ Nova) — ela abre já pronta para você dar um título e escrever.")} />
    ) : (
      <Empty
        title={t("Nenhuma página selecionada")}
        text={t("Escolha uma página na árvore à esquerda — ou crie uma nova por lá (+ Nova). Para importar um .docx, abra uma página e use o menu “…” (Importar).")}
      />
    );
  }
  return <PageView key={page.id} workspaceId={workspaceId} page={page} pages={load.pages} onPagesUpdate={onPagesUpdate} onOpenPage={setPageId} presence={presence} />;
}

function Centered({ children, tone }: { children: string; tone?: "error" }) {
  return <div className={`flex min-h-full items-center justify-center p-10 text-sm ${tone === "error" ? "text-red-600" : "text-neutral-500"}`}>{children}</div>;
}

function Empty({ title, text }: { title: string; text: string }) {
  return (
    <div className="mx-auto flex max-w-md flex-col items-center gap-2 p-16 text-center">
      <div aria-hidden="true" className="text-4xl">
        📚
      </div>
      <h1 className="text-lg font-semibold">{title}</h1>
      <p className="text-sm text-neutral-500">{text}</p>
    </div>
  );
}

function CreateWorkspace() {
  const t = useTranslate();
  const [name, setName] = useState("");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | undefined>();
  const submit = async (e: FormEvent) => {
    e.preventDefault();
    const trimmed = name.trim();
    if (!trimmed || busy) return;
    setBusy(true);
    setError(undefined);
    try {
      // Becoming the active workspace makes the page load its (empty) page list.
      await workspaceApi.createWorkspace({ name: trimmed, kind: "AGENCY" });
    } catch (err) {
      setError(errorText(err, t("Falha ao criar workspace.")));
      setBusy(false);
    }
  };
  return (
    <form onSubmit={(e) => void submit(e)} className="mx-auto flex max-w-md flex-col gap-3 p-16 text-center">
      <h1 className="text-lg font-semibold">{t("Crie seu workspace")}</h1>
      <p className="text-sm text-neutral-500">{t("Os Docs pertencem a um workspace. Crie o seu para começar a documentar.")}</p>
      <input
        value={name}
        maxLength={60}
        onChange={(e) => setName(e.target.value)}
        placeholder={t("Nome do workspace")}
        className="rounded-md border border-neutral-300 bg-transparent px-3 py-2 text-sm dark:border-neutral-700"
      />
      {error && <p className="text-sm text-red-600">{error}</p>}
      <button type="submit" disabled={busy || !name.trim()} className="rounded-md bg-violet-600 px-3 py-2 text-sm font-medium text-white disabled:opacity-50">
        {t("Criar")}
      </button>
    </form>
  );
}
