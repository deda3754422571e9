import { lazy, Suspense, useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent } from "react";
import { useNavigate, useSearchParams } from "react-router-dom";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { inFormControl } from "../../core/ui/focus";
import { LiveCursorLayer, PresenceBar, presenceColour, useLivePresence, usePointerBroadcast, type LivePresence, type PresenceState } from "../../core/realtime";
import { createStore, useStore } from "../../core/state/store";
import { useStoredUser } from "../../core/app/useStoredUser";
import { getToken } from "../../core/session/session";
import { workspaceApi } from "../../core/workspace/api";
import { setActiveWorkspaceId } from "../../core/workspace/activeWorkspace";
import { useActiveWorkspaceId } from "../../core/workspace/useActiveWorkspaceId";
import { useMembers } from "../../core/workspace/useMembers";
import { useRoleView } from "../../core/workspace/useRoleView";
import { LockIcon } from "../../core/workspace/components/LockIcon";
import { tasksApi, type BoardTask, type TextLookup } from "../tasks";
import { listClients } from "./api";
import { BoardCards, permissions, type BoardCardContext, type CardViewer } from "./boardContext";
import { BoardController } from "./boardStore";
import { BoardDialogs } from "./BoardDialogs";
import { ArtViewer } from "./CardViewers";
import { FiltersBar } from "./FiltersBar";
import { KanbanView } from "./KanbanView";
import { shownCards, NO_FILTERS, PUBLICATION_WATCH_MS, publicationDue, REFRESH_EVERY_MS, visibleColumns, type BoardFilters, type BoardView } from "./model";
import { ArchivedView, DeletedView, GalleryView, ListView, OverviewView, TableView } from "./OtherViews";
import { ViewSwitch } from "./ViewSwitch";

// The detail is large and opened only on a click: it stays out of the board's first chunk.
const TaskDetail = lazy(() => import("../detail/TaskDetail"));

const BACK_TO_TOP_AFTER_PX = 300;
const SCROLL_SETTLE_MS = 800;

/** The live board: the workspace's cards in columns, moved by everyone at once. */
export default function BoardPage() {
  const t = useTranslate();
  const navigate = useNavigate();
  const [params] = useSearchParams();
  const role = useRoleView();
  const user = useStoredUser();
  const instagram = user?.features?.instagram === true;
  const activeId = useActiveWorkspaceId();
  const members = useMembers(activeId);
  const presence = useLivePresence(activeId, "board");
  // The controller lives as long as the page; it reads the newest feature flag and connection.
  const [{ board, link }] = useState(() => createBoardController(t));
  useLayoutEffect(() => link({ instagram, presence }));
  useEffect(() => () => board.dispose(), [board]);

  // ---- Loading, deep link and workspace ----
  const wantedTask = useRef<string | undefined>(undefined);
  useEffect(() => {
    const task = params.get("task");
    if (!task) return;
    const ws = params.get("ws");
    if (ws && ws !== activeId) setActiveWorkspaceId(ws);
    wantedTask.current = task;
    navigate("/board", { replace: true });
    // Only the address that opened the page counts.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [params]);

  useEffect(() => {
    let current = true;
    void (async () => {
      let workspaceId = activeId;
      if (!workspaceId && getToken()) workspaceId = (await workspaceApi.bootstrapWorkspace().catch(() => undefined))?.id;
      if (!current) return;
      await board.load(workspaceId);
      if (!current) return;
      const wanted = wantedTask.current;
      wantedTask.current = undefined;
      if (wanted && board.store.get().tasks.some((task) => task.id === wanted)) board.set({ openCardId: wanted });
    })();
    return () => {
      current = false;
    };
  }, [board, activeId]);

  // ---- Refresh and the publication watch ----
  // A refresh of thousands of cards is a long task: it waits until the board has stopped scrolling.
  const scrolledAt = useRef(0);
  useEffect(() => {
    let waiting: ReturnType<typeof setTimeout> | undefined;
    const refresh = () => {
      if (document.visibilityState !== "visible" || waiting) return;
      const sinceScroll = Date.now() - scrolledAt.current;
      if (sinceScroll < SCROLL_SETTLE_MS) {
        waiting = setTimeout(() => {
          waiting = undefined;
          refresh();
        }, SCROLL_SETTLE_MS - sinceScroll);
        return;
      }
      void board.refresh();
    };
    const every = setInterval(refresh, REFRESH_EVERY_MS);
    const watch = setInterval(() => {
      if (publicationDue(board.store.get().tasks, Date.now())) refresh();
    }, PUBLICATION_WATCH_MS);
    window.addEventListener("focus", refresh);
    return () => {
      clearTimeout(waiting);
      clearInterval(every);
      clearInterval(watch);
      window.removeEventListener("focus", refresh);
    };
  }, [board]);

  // ---- Live traffic ----
  useEffect(() => {
    const move = presence.remoteCardMove;
    if (move) board.receiveCardMove(move.cardId, move.columnKey);
  }, [board, presence.remoteCardMove]);
  useEffect(() => {
    if (presence.remoteReorder) board.receiveColumnOrder(presence.remoteReorder);
  }, [board, presence.remoteReorder]);

  const state = useStore(board.store);
  useEffect(() => {
    presence.emitViewing(state.openCardId);
  }, [presence, state.openCardId]);

  // ---- Page state ----
  const [view, setView] = useState<BoardView>("kanban");
  const [filters, setFilters] = useState<BoardFilters>(NO_FILTERS);
  const [picked, setPicked] = useState<{ cardId: string; target: string }>();
  const [announcement, setAnnouncement] = useState("");
  const [artFor, setArtFor] = useState<string>();
  const [pan, setPan] = useState(false);
  const [showTop, setShowTop] = useState(false);
  const showTopNow = useRef(showTop);
  const area = useRef<HTMLDivElement>(null);

  const columns = useMemo(() => visibleColumns(state.columns, instagram), [state.columns, instagram]);
  const hiddenColumns = useMemo(() => state.columns.filter((column) => column.hidden), [state.columns]);
  // Archive limits depend on the clock; a minute is fine enough for what is shown.
  const [minute, setMinute] = useState(() => Date.now());
  useEffect(() => {
    const timer = setInterval(() => setMinute(Date.now()), 60_000);
    return () => clearInterval(timer);
  }, []);
  const cards = useMemo(() => shownCards(state.tasks, filters, minute), [state.tasks, filters, minute]);
  const personCards = useMemo(() => shownCards(state.tasks, { ...filters, client: { kind: "all" } }, minute), [state.tasks, filters, minute]);
  const clientsByName = useMemo(() => new Map(state.clients.map((client) => [client.name, client])), [state.clients]);

  // Viewers by card, from the presence list; a card's list keeps its reference while unchanged.
  const online = presence.online;
  const viewersByCard = useMemo(() => {
    const map = new Map<string, CardViewer[]>();
    for (const [userId, cardId] of Object.entries(presence.viewers)) {
      if (userId === user?.id) continue;
      const entry = online.find((each) => each.userId === userId);
      const list = map.get(cardId) ?? [];
      list.push({ userId, name: entry?.name || t("Alguém"), colour: presenceColour(userId, entry) });
      map.set(cardId, list);
    }
    return map;
  }, [presence.viewers, online, user?.id, t]);

  // Pointers of people looking at a card are not drawn.
  const [cursorStore] = useState(() => createStore<PresenceState>(presence.store.get()));
  useEffect(() => {
    const copy = () => {
      const live = presence.store.get();
      const viewing = live.viewers;
      cursorStore.set({ ...live, cursors: live.cursors.filter((cursor) => !viewing[cursor.userId]) });
    };
    copy();
    return presence.store.subscribe(copy);
  }, [presence.store, cursorStore]);

  usePointerBroadcast(area, presence.emitCursor);
  useTouchCentre(area, presence.emitCursor);
  usePanMode(area, pan, setPan);

  // ---- Keyboard moves ----
  const pickedNow = useRef(picked);
  const columnsNow = useRef(columns);
  const cardKey = useCallback(
    (event: KeyboardEvent, cardId: string) => {
      const keys = columnsNow.current.map((column) => column.id);
      const task = board.store.get().tasks.find((each) => each.id === cardId);
      if (!task) return;
      const current = pickedNow.current;
      const labelOf = (key: string) => columnsNow.current.find((column) => column.id === key)?.label ?? key;
      if (!current || current.cardId !== cardId) {
        if (event.key === " " || event.key === "Spacebar") {
          event.preventDefault();
          const from = keys.find((key) => key === (task.boardColumnKey && keys.includes(task.boardColumnKey) ? task.boardColumnKey : task.status)) ?? keys[0]!;
          setPicked({ cardId, target: from });
          setAnnouncement(t("Cartão {title} levantado. Use as setas para escolher a coluna e Espaço para soltar.", { title: task.title }));
        } else if (event.key === "Enter") {
          event.preventDefault();
          board.set({ openCardId: cardId });
        }
        return;
      }
      if (event.key === "ArrowRight" || event.key === "ArrowLeft") {
        event.preventDefault();
        const at = keys.indexOf(current.target);
        const next = keys[Math.min(keys.length - 1, Math.max(0, at + (event.key === "ArrowRight" ? 1 : -1)))]!;
        setPicked({ cardId, target: next });
        setAnnouncement(t("Sobre a coluna {col}.", { col: labelOf(next) }));
      } else if (event.key === " " || event.key === "Enter") {
        event.preventDefault();
        setPicked(undefined);
        const outcome = board.moveCard(cardId, current.target);
        setAnnouncement(
          outcome === "moved"
            ? t("Cartão {title} solto na coluna {col}.", { title: task.title, col: labelOf(current.target) })
            : outcome === "refused"
              ? (board.store.get().notice ?? "")
              : t("Cartão {title} ficou na mesma coluna.", { title: task.title }),
        );
        // The card moved to another list: give it the focus back there.
        // (the leaving copy the list animation keeps for a moment is in the old column, so look in the new one).
        const target = current.target;
        requestAnimationFrame(() => {
          const card = `[data-task-id="${CSS.escape(cardId)}"]`;
          (area.current?.querySelector<HTMLElement>(`[data-column-key="${CSS.escape(target)}"] ${card}`) ?? area.current?.querySelector<HTMLElement>(card))?.focus();
        });
      } else if (event.key === "Escape") {
        event.preventDefault();
        setPicked(undefined);
        setAnnouncement(t("Movimento cancelado."));
      }
    },
    [board, t],
  );

  const panNow = useRef(pan);
  useLayoutEffect(() => {
    showTopNow.current = showTop;
    pickedNow.current = picked;
    columnsNow.current = columns;
    panNow.current = pan;
  });
  const context = useMemo<BoardCardContext>(
    () => ({
      role,
      clientsByName,
      person: members.person,
      open: (cardId) => board.set({ openCardId: cardId }),
      viewArt: (cardId) => setArtFor(cardId),
      archive: (cardId) => board.archive(cardId, true),
      askTrash: (cardId) => board.set({ dialog: { kind: "trashCard", cardId } }),
      dragStart: (cardId) => board.set({ draggedCardId: cardId }),
      dragEnd: () => board.set({ draggedCardId: undefined, dragOverColumn: undefined }),
      canDrag: () => !panNow.current && !board.store.get().draggedColumn,
      cardKey,
    }),
    [role, clientsByName, members.person, board, cardKey],
  );

  const openTask = state.openCardId ? state.tasks.find((task) => task.id === state.openCardId) : undefined;
  const artTask = artFor ? state.tasks.find((task) => task.id === artFor) : undefined;
  const closePanel = useCallback(() => board.set({ openCardId: undefined }), [board]);
  const saveFromDetail = useCallback((task: BoardTask) => board.saveTask(task), [board]);
  const deleteFromDetail = useCallback((task: BoardTask) => board.set({ dialog: { kind: "trashCard", cardId: task.id } }), [board]);
  const closeArt = useCallback(() => setArtFor(undefined), []);
  const chooseClient = useCallback((name: string) => setFilters((now) => ({ ...now, client: { kind: "client", name } })), []);

  return (
    <BoardCards.Provider value={context}>
      <div className="flex h-full min-h-0 flex-col" data-testid="board-page">
        <div className="flex flex-wrap items-center gap-3 px-4 pt-4">
          <h1 className="text-xl font-semibold text-neutral-900 dark:text-neutral-50">{t("Tarefas")}</h1>
          <ViewSwitch view={view} onChange={setView} />
          {permissions.editColumns(role) && view === "kanban" && (
            <button type="button" onClick={() => board.set({ dialog: { kind: "newColumn" } })} className="rounded-md border border-neutral-300 px-2 py-1 text-sm dark:border-neutral-700">
              {t("+ Coluna")}
            </button>
          )}
          <div className="ml-auto">
            <PresenceBar online={presence.online} />
          </div>
        </div>
        <FiltersBar filters={filters} onChange={setFilters} clients={state.clients} members={members.members} />
        {hiddenColumns.length > 0 && filters.client.kind !== "overview" && (
          <div className="flex flex-wrap items-center gap-2 px-4 pb-2 text-xs text-neutral-600 dark:text-neutral-300" data-testid="hidden-columns">
            <span>{t("Colunas ocultas ({n}):", { n: hiddenColumns.length })}</span>
            {hiddenColumns.map((column) => (
              <button
                key={column.id}
                type="button"
                title={t("Reexibir coluna")}
                onClick={() => board.setColumnHidden(column.id, false)}
                className="rounded-full border border-neutral-300 px-2 py-0.5 dark:border-neutral-700"
              >
                {column.label} {"↺ "}
                {t("Reexibir")}
              </button>
            ))}
          </div>
        )}
        {state.notice && (
          <div role="status" className="mx-4 mb-2 flex items-center gap-2 rounded-md border border-amber-300 bg-amber-50 px-3 py-2 text-sm text-amber-900" data-testid="board-notice">
            <LockIcon className="h-4 w-4 shrink-0" />
            <span className="flex-1">{state.notice}</span>
            <button type="button" aria-label={t("Fechar aviso")} title={t("Fechar aviso")} onClick={() => board.closeNotice()} className="px-1">
              ×
            </button>
          </div>
        )}
        <p aria-live="assertive" className="sr-only" data-testid="board-announcer">
          {announcement}
        </p>
        <div
          ref={area}
          className={`relative min-h-0 flex-1 overflow-auto px-4 pb-6 ${pan ? "cursor-grab" : ""}`}
          onScroll={(event) => {
            scrolledAt.current = Date.now();
            const past = event.currentTarget.scrollTop > BACK_TO_TOP_AFTER_PX;
            if (past !== showTopNow.current) setShowTop(past);
          }}
          data-testid="presence-area"
        >
          {state.loading ? (
            <p className="p-6 text-sm text-neutral-500">{t("Carregando tarefas…")}</p>
          ) : filters.client.kind === "overview" ? (
            <OverviewView clients={state.clients} cards={personCards} columns={columns} onChoose={chooseClient} />
          ) : view === "kanban" ? (
            <KanbanView board={board} cards={cards} columns={columns} viewersByCard={viewersByCard} picked={picked} scrollArea={area} />
          ) : view === "table" ? (
            <TableView board={board} cards={cards} columns={columns} />
          ) : view === "list" ? (
            <ListView cards={cards} />
          ) : view === "gallery" ? (
            <GalleryView board={board} cards={cards} viewersByCard={viewersByCard} />
          ) : view === "archived" ? (
            <ArchivedView board={board} tasks={state.tasks} filters={filters} now={minute} />
          ) : (
            <DeletedView board={board} tasks={state.tasks} filters={filters} now={minute} />
          )}
          <LiveCursorLayer store={cursorStore} />
        </div>
        {showTop && (
          <button
            type="button"
            title={t("Ir ao topo do quadro")}
            onClick={() => area.current?.scrollTo({ top: 0, behavior: "smooth" })}
            className="fixed bottom-20 right-6 z-30 rounded-full bg-violet-600 px-3 py-2 text-sm font-semibold text-white shadow-lg md:bottom-6"
          >
            {t("Ir ao topo")}
          </button>
        )}
      </div>
      {openTask && (
        <Suspense fallback={null}>
          <TaskDetail
            task={openTask}
            onClose={closePanel}
            onUpdate={saveFromDetail}
            onDelete={permissions.trash(role) ? deleteFromDetail : undefined}
            allTasks={state.tasks}
            workspaceId={state.workspaceId}
            canEditTitle={role === "OWNER" || role === "PLANNER"}
          />
        </Suspense>
      )}
      {/* After the detail, so that its delete confirmation opens above it. */}
      <BoardDialogs board={board} members={members.members} />
      {artTask && <ArtViewer task={artTask} onClose={closeArt} />}
    </BoardCards.Provider>
  );
}

interface BoardLinks {
  instagram: boolean;
  presence?: LivePresence;
}

/** The board's controller over the real API, the page's clock and timers, and the live connection given by `link`. */
function createBoardController(t: TextLookup): { board: BoardController; link: (links: BoardLinks) => void } {
  let links: BoardLinks = { instagram: false };
  const board = new BoardController({
    api: tasksApi,
    listClients,
    now: () => Date.now(),
    later: (run, ms) => {
      const timer = setTimeout(run, ms);
      return () => clearTimeout(timer);
    },
    t,
    instagram: () => links.instagram,
    emitCardMove: (cardId, columnKey, status) => links.presence?.emitCardMove(cardId, columnKey, status),
    emitReorder: (order) => links.presence?.emitReorder(order),
  });
  return {
    board,
    link: (next) => {
      links = next;
    },
  };
}

/** On a touch device, the centre of the visible board goes out at once, every 2 s and on every scroll. */
function useTouchCentre(area: React.RefObject<HTMLDivElement | null>, emitCursor: (x: number, y: number, kind?: "m" | "c") => void) {
  const emit = useRef(emitCursor);
  useLayoutEffect(() => {
    emit.current = emitCursor;
  });
  useEffect(() => {
    const element = area.current;
    if (!element || typeof matchMedia === "undefined" || !matchMedia("(pointer: coarse)").matches) return;
    const send = () => emit.current(element.scrollLeft + element.clientWidth / 2, element.scrollTop + element.clientHeight / 2, "c");
    send();
    const timer = setInterval(send, 2000);
    element.addEventListener("scroll", send);
    return () => {
      clearInterval(timer);
      element.removeEventListener("scroll", send);
    };
  }, [area]);
}


/** Space held (outside text fields) turns mouse drags into scrolling; cards cannot be dragged meanwhile. */
function usePanMode(area: React.RefObject<HTMLDivElement | null>, pan: boolean, setPan: (on: boolean) => void) {
  useEffect(() => {
    const down = (event: globalThis.KeyboardEvent) => {
      // A focused card uses Space to be picked up.
      const onCard = (event.target as HTMLElement | null)?.dataset?.taskId !== undefined;
      // Inside a dialog, Space presses its buttons.
      const inDialog = event.target instanceof Element && event.target.closest("[role=dialog]") !== null;
      if (event.code === "Space" && !inFormControl(event.target) && !onCard && !inDialog && !event.repeat) {
        event.preventDefault();
        setPan(true);
      }
    };
    const up = (event: globalThis.KeyboardEvent) => event.code === "Space" && setPan(false);
    window.addEventListener("keydown", down);
    window.addEventListener("keyup", up);
    return () => {
      window.removeEventListener("keydown", down);
      window.removeEventListener("keyup", up);
    };
  }, [setPan]);

  useEffect(() => {
    const element = area.current;
    if (!pan || !element) return;
    let from: { x: number; y: number; left: number; top: number } | undefined;
    const start = (event: MouseEvent) => {
      event.preventDefault();
      from = { x: event.clientX, y: event.clientY, left: element.scrollLeft, top: element.scrollTop };
    };
    const move = (event: MouseEvent) => {
      if (!from) return;
      element.scrollLeft = from.left - (event.clientX - from.x);
      element.scrollTop = from.top - (event.clientY - from.y);
    };
    const stop = () => (from = undefined);
    element.addEventListener("mousedown", start);
    window.addEventListener("mousemove", move);
    window.addEventListener("mouseup", stop);
    return () => {
      element.removeEventListener("mousedown", start);
      window.removeEventListener("mousemove", move);
      window.removeEventListener("mouseup", stop);
    };
  }, [area, pan]);
}

export type { BoardTask };
