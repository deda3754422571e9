import { useCallback, useEffect, useMemo, useRef, useState, type DragEvent } from "react";
import { useNavigate } from "react-router-dom";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { errorText } from "../../../core/http/errorText";
import { useActiveWorkspaceId } from "../../../core/workspace/useActiveWorkspaceId";
import { useLivePresence, userColour } from "../../../core/realtime";
import { getStoredUser } from "../../../core/session/session";
import { wikiApi } from "../api";
import { onPagesChanged, signalPagesChanged } from "../pagesSignal";
import type { WikiPage } from "../types";
import { usePageParam } from "../usePageParam";
import { buildForest, hasChildren, planMove, pruneForest, searchMatches, subtreeIds, withoutSubtree, type TreeNode } from "./tree";
import { pageViewers, type Viewer } from "./viewers";

const NEW_PAGE_SETTINGS = { docType: "blocks", layout: "infinite" } as const;
const SEARCH_DELAY_MS = 200;
const INDENT_PX = 14;

/** The sidebar's "Docs" section: the workspace's page tree. */
export default function PageTree() {
  const t = useTranslate();
  const workspaceId = useActiveWorkspaceId();
  const navigate = useNavigate();
  const [openId, setOpenId] = usePageParam();
  // The list with the workspace it was loaded for; another workspace's list is not shown.
  const [loaded, setLoaded] = useState<{ workspaceId: string; pages: WikiPage[] } | undefined>();
  const pages = loaded && loaded.workspaceId === workspaceId ? loaded.pages : undefined;
  const setPages = useCallback(
    (update: (before: WikiPage[] | undefined) => WikiPage[] | undefined) =>
      setLoaded((before) => {
        if (!before) return before;
        const next = update(before.pages);
        return next ? { workspaceId: before.workspaceId, pages: next } : before;
      }),
    [],
  );
  const [error, setError] = useState<string | undefined>();
  const [collapsed, setCollapsed] = useState<ReadonlySet<string>>(new Set());
  const [searchDraft, setSearchDraft] = useState("");
  const [search, setSearch] = useState("");
  const [renaming, setRenaming] = useState<string | undefined>();
  const [confirming, setConfirming] = useState<string | undefined>();
  const [busy, setBusy] = useState(false);
  const busyRef = useRef(false);
  // The tree keeps a presence connection of its own, on the board's surface, to badge pages by viewers.
  const presence = useLivePresence(workspaceId);
  const me = useMemo(() => getStoredUser(), []);
  const viewers = useMemo(() => pageViewers(presence.viewers, presence.online, me, openId), [presence.viewers, presence.online, me, openId]);

  const load = useCallback(() => {
    if (!workspaceId) return;
    wikiApi.listPages(workspaceId).then(
      (list) => {
        setLoaded({ workspaceId, pages: list });
        setError(undefined);
      },
      (e: unknown) => setError(errorText(e, t("Falha ao carregar as páginas."))),
    );
  }, [workspaceId, t]);

  useEffect(load, [load]);
  useEffect(() => onPagesChanged("sidebar", load), [load]);

  useEffect(() => {
    const timer = setTimeout(() => setSearch(searchDraft), SEARCH_DELAY_MS);
    return () => clearTimeout(timer);
  }, [searchDraft]);

  const open = useCallback(
    (id: string) => {
      if (window.location.pathname === "/docs") setOpenId(id);
      else navigate(`/docs?page=${encodeURIComponent(id)}`);
    },
    [navigate, setOpenId],
  );

  const create = async (parentId: string | null) => {
    if (!workspaceId || busyRef.current) return;
    busyRef.current = true;
    setBusy(true);
    try {
      const page = await wikiApi.createPage(workspaceId, { title: "Nova página", parentId, settings: NEW_PAGE_SETTINGS });
      setPages((before) => [...(before ?? []), page]);
      if (parentId) setCollapsed((before) => new Set([...before].filter((id) => id !== parentId)));
      setError(undefined);
      signalPagesChanged("sidebar");
      open(page.id);
    } catch (e) {
      setError(errorText(e, t("Falha ao criar página.")));
    } finally {
      busyRef.current = false;
      setBusy(false);
    }
  };

  const rename = async (page: WikiPage, draft: string) => {
    setRenaming(undefined);
    const title = draft.trim().slice(0, 200);
    if (!workspaceId || !title || title === page.title) return;
    try {
      const saved = await wikiApi.updatePage(workspaceId, page.id, { title });
      setPages((before) => before?.map((p) => (p.id === page.id ? { ...p, title: saved.title, updatedAt: saved.updatedAt } : p)));
      signalPagesChanged("sidebar");
    } catch (e) {
      setError(errorText(e, t("Falha ao renomear página.")));
    }
  };

  const remove = async (page: WikiPage) => {
    setConfirming(undefined);
    if (!workspaceId) return;
    try {
      await wikiApi.deletePage(workspaceId, page.id);
      const gone = subtreeIds(pages ?? [], page.id);
      setPages((before) => (before ? withoutSubtree(before, page.id) : before));
      if (openId && gone.has(openId)) setOpenId(undefined);
      signalPagesChanged("sidebar");
    } catch (e) {
      setError(errorText(e, t("Falha ao excluir página.")));
    }
  };

  const move = async (id: string, parentId: string | null, beforeId: string | null) => {
    if (!workspaceId || !pages) return;
    const plan = planMove(pages, id, { parentId, beforeId });
    if (!plan) return;
    const previous = pages;
    setPages((before) => before?.map((p) => (p.id === id ? { ...p, ...plan } : p)));
    try {
      await wikiApi.updatePage(workspaceId, id, plan);
      signalPagesChanged("sidebar");
    } catch (e) {
      setPages(() => previous);
      setError(errorText(e, t("Falha ao mover página.")));
    }
  };

  const forest = useMemo(() => {
    const all = buildForest(pages ?? []);
    const keep = searchMatches(pages ?? [], search);
    return keep ? pruneForest(all, keep) : all;
  }, [pages, search]);
  const searching = search.trim() !== "";

  if (!workspaceId) return <p className="px-2 py-1 text-sm text-neutral-500">{t("Crie um workspace para começar a documentar.")}</p>;

  const row = (node: TreeNode<WikiPage>) => {
    const { page } = node;
    const expanded = searching || !collapsed.has(page.id);
    const withChildren = node.children.length > 0;
    const seeing = viewers.get(page.id) ?? [];
    return (
      <li key={page.id}>
        <PageRow
          page={page}
          depth={node.depth}
          active={page.id === openId}
          withChildren={withChildren}
          expanded={expanded}
          renaming={renaming === page.id}
          viewers={seeing}
          onToggle={() =>
            setCollapsed((before) => {
              const next = new Set(before);
              if (next.has(page.id)) next.delete(page.id);
              else next.add(page.id);
              return next;
            })
          }
          onOpen={() => open(page.id)}
          onStartRename={() => setRenaming(page.id)}
          onRename={(draft) => void rename(page, draft)}
          onCancelRename={() => setRenaming(undefined)}
          onAddChild={() => void create(page.id)}
          onAskDelete={() => setConfirming(page.id)}
          onMove={(draggedId, place) => void move(draggedId, place === "inside" ? page.id : page.parentId, place === "inside" ? null : page.id)}
          busy={busy}
        />
        {confirming === page.id && (
          <div className="my-1 rounded-md border border-red-200 bg-red-50 p-2 text-xs dark:border-red-900 dark:bg-red-950/40" style={{ marginLeft: node.depth * INDENT_PX }}>
            <p>
              {hasChildren(pages ?? [], page.id)
                ? t("Excluir {title} e todas as subpáginas?", { title: page.title })
                : t("Excluir {title}?", { title: page.title })}
            </p>
            <div className="mt-1 flex gap-2">
              <button type="button" onClick={() => void remove(page)} className="rounded bg-red-600 px-2 py-0.5 font-medium text-white">
                {t("Excluir")}
              </button>
              <button type="button" onClick={() => setConfirming(undefined)} className="rounded border border-neutral-300 px-2 py-0.5 dark:border-neutral-700">
                {t("Cancelar")}
              </button>
            </div>
          </div>
        )}
        {withChildren && expanded && <ul>{node.children.map(row)}</ul>}
      </li>
    );
  };

  return (
    <div data-testid="docs-tree" className="flex flex-col gap-2 text-sm">
      <div className="flex items-center justify-between px-1">
        <h2 className="text-xs font-semibold uppercase tracking-wide text-neutral-500">{t("Páginas")}</h2>
        <button
          type="button"
          disabled={busy}
          onClick={() => void create(null)}
          className="rounded-md px-2 py-0.5 text-xs font-medium text-violet-700 hover:bg-violet-50 disabled:opacity-50 dark:text-violet-300 dark:hover:bg-violet-950"
        >
          {t("+ Nova")}
        </button>
      </div>
      <div className="relative px-1">
        <input
          value={searchDraft}
          onChange={(e) => setSearchDraft(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === "Escape") {
              setSearchDraft("");
              setSearch("");
            }
          }}
          placeholder={t("Buscar páginas…")}
          aria-label={t("Buscar páginas…")}
          className="w-full rounded-md border border-neutral-200 bg-transparent px-2 py-1 text-sm dark:border-neutral-700"
        />
        {searchDraft && (
          <button
            type="button"
            aria-label={t("Limpar busca")}
            title={t("Limpar busca")}
            onClick={() => {
              setSearchDraft("");
              setSearch("");
            }}
            className="absolute right-2 top-1/2 -translate-y-1/2 text-neutral-400"
          >
            ×
          </button>
        )}
      </div>
      {error && <p className="px-2 text-xs text-red-600">{error}</p>}
      {pages === undefined ? null : pages.length === 0 ? (
        <p className="px-2 text-neutral-500">{t("Nenhuma página ainda. Clique em + Nova para começar.")}</p>
      ) : forest.length === 0 ? (
        <p className="px-2 text-neutral-500">{t('Nenhuma página corresponde a "{q}".', { q: search.trim() })}</p>
      ) : (
        <ul
          onDragOver={(e) => e.preventDefault()}
          onDrop={(e) => {
            // Dropped on the list itself, below every page: the page goes to the end of the root.
            if (e.target !== e.currentTarget) return;
            const id = e.dataTransfer.getData(DRAG_TYPE);
            if (id) void move(id, null, null);
          }}
          className="min-h-8"
        >
          {forest.map(row)}
        </ul>
      )}
    </div>
  );
}

const DRAG_TYPE = "application/x-talvora-page";

interface PageRowProps {
  page: WikiPage;
  depth: number;
  active: boolean;
  withChildren: boolean;
  expanded: boolean;
  renaming: boolean;
  viewers: readonly Viewer[];
  busy: boolean;
  onToggle: () => void;
  onOpen: () => void;
  onStartRename: () => void;
  onRename: (draft: string) => void;
  onCancelRename: () => void;
  onAddChild: () => void;
  onAskDelete: () => void;
  onMove: (draggedId: string, place: "before" | "inside") => void;
}

function PageRow(props: PageRowProps) {
  const t = useTranslate();
  const { page } = props;
  const [menu, setMenu] = useState(false);
  const [dropPlace, setDropPlace] = useState<"before" | "inside" | undefined>();
  const placeOf = (e: DragEvent<HTMLDivElement>) => {
    const box = e.currentTarget.getBoundingClientRect();
    return e.clientY - box.top < box.height / 3 ? "before" : "inside";
  };
  return (
    <div
      draggable={!props.renaming}
      onDragStart={(e) => {
        e.dataTransfer.setData(DRAG_TYPE, page.id);
        e.dataTransfer.effectAllowed = "move";
      }}
      onDragOver={(e) => {
        if (!e.dataTransfer.types.includes(DRAG_TYPE)) return;
        e.preventDefault();
        setDropPlace(placeOf(e));
      }}
      onDragLeave={() => setDropPlace(undefined)}
      onDrop={(e) => {
        e.preventDefault();
        e.stopPropagation();
        setDropPlace(undefined);
        const id = e.dataTransfer.getData(DRAG_TYPE);
        if (id && id !== page.id) props.onMove(id, placeOf(e));
      }}
      data-page-id={page.id}
      className={`group relative flex items-center gap-1 rounded-md py-0.5 pr-1 ${props.active ? "bg-violet-50 text-violet-900 dark:bg-violet-950 dark:text-violet-100" : "hover:bg-neutral-100 dark:hover:bg-neutral-800"} ${dropPlace === "inside" ? "ring-1 ring-violet-400" : ""} ${dropPlace === "before" ? "border-t-2 border-violet-400" : ""}`}
      style={{ paddingLeft: 4 + props.depth * INDENT_PX }}
    >
      {props.withChildren ? (
        <button
          type="button"
          onClick={props.onToggle}
          aria-label={props.expanded ? t("Recolher") : t("Expandir")}
          title={props.expanded ? t("Recolher") : t("Expandir")}
          className="flex h-4 w-4 shrink-0 items-center justify-center text-[10px] text-neutral-500"
        >
          {props.expanded ? "▾" : "▸"}
        </button>
      ) : (
        <span className="h-4 w-4 shrink-0" />
      )}
      <span aria-hidden="true" className="w-5 shrink-0 text-center">
        {page.icon || "📄"}
      </span>
      {props.renaming ? (
        <RenameField initial={page.title} onSave={props.onRename} onCancel={props.onCancelRename} />
      ) : (
        <button type="button" onClick={props.onOpen} onDoubleClick={props.onStartRename} className="min-w-0 flex-1 truncate text-left">
          {page.title || t("Página sem título")}
        </button>
      )}
      {!props.renaming && props.viewers.length > 0 && <ViewersBadge pageId={page.id} names={props.viewers} />}
      {!props.renaming && (
        <div className="relative">
          <button
            type="button"
            aria-label={t("Ações da página")}
            title={t("Ações da página")}
            onClick={() => setMenu((v) => !v)}
            className="rounded px-1 text-neutral-500 opacity-0 hover:bg-neutral-200 group-hover:opacity-100 focus:opacity-100 dark:hover:bg-neutral-700"
          >
            …
          </button>
          {menu && (
            <div role="menu" className="absolute right-0 top-full z-20 mt-1 w-44 rounded-md border border-neutral-200 bg-white py-1 text-sm shadow-lg dark:border-neutral-700 dark:bg-neutral-900" onMouseLeave={() => setMenu(false)}>
              {[
                [t("Adicionar subpágina"), props.onAddChild, props.busy],
                [t("Renomear"), props.onStartRename, false],
                [t("Excluir"), props.onAskDelete, false],
              ].map(([label, action, disabled]) => (
                <button
                  key={label as string}
                  type="button"
                  role="menuitem"
                  disabled={disabled as boolean}
                  onClick={() => {
                    setMenu(false);
                    (action as () => void)();
                  }}
                  className="block w-full px-3 py-1 text-left hover:bg-neutral-100 disabled:opacity-50 dark:hover:bg-neutral-800"
                >
                  {label as string}
                </button>
              ))}
            </div>
          )}
        </div>
      )}
    </div>
  );
}

function RenameField({ initial, onSave, onCancel }: { initial: string; onSave: (draft: string) => void; onCancel: () => void }) {
  const [draft, setDraft] = useState(initial);
  const done = useRef(false);
  const finish = (save: boolean) => {
    if (done.current) return;
    done.current = true;
    if (save) onSave(draft);
    else onCancel();
  };
  return (
    <input
      autoFocus
      value={draft}
      maxLength={200}
      onChange={(e) => setDraft(e.target.value)}
      onKeyDown={(e) => {
        if (e.key === "Enter") finish(true);
        if (e.key === "Escape") finish(false);
      }}
      onBlur={() => finish(true)}
      className="min-w-0 flex-1 rounded border border-violet-300 bg-white px-1 text-sm dark:bg-neutral-900"
    />
  );
}

function ViewersBadge({ pageId, names }: { pageId: string; names: readonly Viewer[] }) {
  const t = useTranslate();
  const who = names.map((v) => v.name || t("Alguém")).join(", ");
  const title = `${who} ${names.length === 1 ? t("está vendo") : t("estão vendo")}`;
  return (
    <span title={title} data-testid="page-viewers" className="flex shrink-0 items-center gap-0.5 rounded-full px-1.5 text-[10px] font-medium text-white" style={{ background: userColour(pageId) }}>
      {names.length} <span aria-hidden="true">👁</span>
    </span>
  );
}
