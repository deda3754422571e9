import { useMemo, useState } from "react";
import { useStoredUser } from "../../core/app/useStoredUser";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { BrandAvatar } from "../../core/ui/Avatar";
import { Dialog } from "../../core/ui/Dialog";
import { mutedTextClass, secondaryButtonClass } from "../../core/ui/styles";
import { useActiveWorkspaceId } from "../../core/workspace/useActiveWorkspaceId";
import { feedApi, type FeedApi } from "./api";
import { postCount, postsOfClient } from "./model";
import { ProfileView } from "./ProfileView";
import { ShareLinkDialog } from "./ShareLinkDialog";
import { feedShareLink } from "./shareLink";
import { useFeedData } from "./useFeedData";
import { useInstagramReport } from "./useInstagramReport";
import { useScrollLock } from "./useScrollLock";
import type { FeedClient } from "./types";

/** "/feed": each client's profile as it will look, planned posts merged with what is already on Instagram. */
export default function FeedPage({ api = feedApi }: { api?: FeedApi }) {
  const t = useTranslate();
  const workspaceId = useActiveWorkspaceId();
  const { clients, posts, loadedAt, refreshing, refresh } = useFeedData(api, workspaceId);
  const [chosenId, setChosenId] = useState<string | undefined>(undefined);
  const chosen = clients?.find((client) => client.id === chosenId);

  return (
    <main className="mx-auto max-w-5xl space-y-4 p-6" data-testid="feed-page">
      <header className="flex items-center justify-between gap-2">
        <h1 className="text-xl font-semibold text-neutral-900 dark:text-neutral-50">{t("Feed Preview")}</h1>
        <button type="button" className={secondaryButtonClass} disabled={refreshing} onClick={() => void refresh()}>
          {refreshing ? t("Atualizando…") : t("Atualizar")}
        </button>
      </header>
      {clients !== undefined && clients.length === 0 ? (
        <p className={mutedTextClass}>{t("Cadastre um cliente na aba Clientes (com foto e descrição) para ver o feed aqui.")}</p>
      ) : (
        <ul className="grid gap-3 sm:grid-cols-2 lg:grid-cols-3">
          {(clients ?? []).map((client) => {
            const n = postCount(posts, client.name);
            return (
              <li key={client.id}>
                <button
                  type="button"
                  title={t("Ver feed de {name}", { name: client.name })}
                  onClick={() => setChosenId(client.id)}
                  className="flex w-full items-center gap-3 rounded-xl border border-neutral-200 bg-white p-3 text-left hover:border-violet-400 dark:border-neutral-800 dark:bg-neutral-900"
                  data-testid="feed-client"
                >
                  <BrandAvatar name={client.name} src={client.avatarUrl} colour={client.brandColor} size={40} />
                  <span className="min-w-0">
                    <span className="block truncate font-medium">{client.name}</span>
                    <span className="text-xs text-neutral-500">{n === 1 ? t("{n} post", { n }) : t("{n} posts", { n })}</span>
                  </span>
                </button>
              </li>
            );
          })}
        </ul>
      )}
      {chosen && <ClientFeed key={chosen.id} api={api} client={chosen} posts={posts} loadedAt={loadedAt} onRefresh={refresh} onClose={() => setChosenId(undefined)} />}
    </main>
  );
}

interface ClientFeedProps {
  api: FeedApi;
  client: FeedClient;
  posts: ReturnType<typeof useFeedData>["posts"];
  /** When the posts were loaded: the clock of the 48-hour rule. */
  loadedAt: number;
  onRefresh: () => Promise<void>;
  onClose: () => void;
}

function ClientFeed({ api, client, posts, loadedAt, onRefresh, onClose }: ClientFeedProps) {
  const t = useTranslate();
  const instagram = useStoredUser()?.features?.instagram === true;
  const report = useInstagramReport(api, client, instagram, posts);
  const [sharing, setSharing] = useState(false);
  const [refreshing, setRefreshing] = useState(false);
  const inUse = report.report != null;
  const clientPosts = useMemo(() => postsOfClient(posts, client.name, inUse, loadedAt), [posts, client.name, inUse, loadedAt]);
  useScrollLock();

  async function refreshAll() {
    setRefreshing(true);
    await Promise.all([onRefresh(), report.refresh()]);
    setRefreshing(false);
  }

  async function disable() {
    const question = `${t("Desativar o link público do feed de {name}?", { name: client.name })}\n\n${t("Quem já tiver o link deixará de conseguir abrir. Você pode gerar um novo quando quiser.")}`;
    if (!window.confirm(question)) return;
    try {
      await api.disableFeedShare(client.id);
    } finally {
      setSharing(false);
    }
  }

  return (
    <Dialog
      title={t("Feed de {name}", { name: client.name })}
      hideTitle
      onClose={onClose}
      overlayClassName="items-start justify-center overflow-y-auto p-4"
      panelClassName="w-full max-w-3xl space-y-3 rounded-xl bg-white p-4 dark:bg-neutral-950"
    >
      <div className="space-y-3" data-testid="client-feed">
        <header className="flex flex-wrap items-center gap-2">
          <p className="font-semibold" aria-hidden="true">
            {t("Feed de {name}", { name: client.name })}
            {report.loading && <span className="font-normal text-neutral-500"> {t("· carregando Instagram…")}</span>}
          </p>
          <span className="ml-auto flex gap-2">
            <button type="button" className={secondaryButtonClass} disabled={refreshing} onClick={() => void refreshAll()}>
              {refreshing ? t("Atualizando…") : t("Atualizar")}
            </button>
            <button type="button" className={secondaryButtonClass} onClick={() => setSharing(true)}>
              {t("Compartilhar link público")}
            </button>
            <button type="button" className={secondaryButtonClass} onClick={onClose}>
              {t("Fechar")}
            </button>
          </span>
        </header>
        <ProfileView client={client} report={report.report} posts={clientPosts} />
      </div>
      {sharing && (
        <ShareLinkDialog
          title={t("Compartilhar feed")}
          description={t("Link público do feed de {name}", { name: client.name })}
          onClose={() => setSharing(false)}
          onGenerate={async (request) => {
            try {
              const body = request.password ? { expiresInDays: request.expiresInDays, password: request.password } : { expiresInDays: request.expiresInDays };
              return feedShareLink(await api.createFeedShare(client.id, body));
            } catch {
              // This page closes the dialog on failure without a message.
              setSharing(false);
              return undefined;
            }
          }}
          onDisable={disable}
        />
      )}
    </Dialog>
  );
}
