// The board's state and every change to it. Components read slices with
// `useStore`; only the controller below writes, always through `store.update`.
import { errorText } from "../../core/http/errorText";
import { createStore, type Store } from "../../core/state/store";
import {
  applyMove,
  cardColumn,
  defaultColumns,
  indexById,
  isTaskStatus,
  savedStatus,
  storedArtOf,
  toBoardColumn,
  toBoardTask,
  toTaskMeta,
  validateMove,
  withStoredArt,
  type BoardColumn,
  type BoardTask,
  type StoredArt,
  type TaskMeta,
  type TaskRecord,
  type tasksApi,
  type TextLookup,
} from "../tasks";
import { connectedClientNames, type ClientRecord } from "./api";
import {
  applyColumnOrder,
  applyRemoteMove,
  JUST_POSTED_MS,
  keepHidden,
  localColumnKey,
  mergeRefresh,
  moveColumnBefore,
  MOVED_BY_OTHER_MS,
  newCard,
  NOTICE_MS,
  visibleColumns,
  type Protections,
} from "./model";

export type BoardDialog =
  | { kind: "newCard"; columnKey: string }
  | { kind: "renameColumn"; columnKey: string }
  | { kind: "newColumn" }
  | { kind: "trashCard"; cardId: string }
  | { kind: "removeColumn"; columnKey: string };

export interface BoardState {
  workspaceId: string | undefined;
  loading: boolean;
  tasks: readonly BoardTask[];
  columns: readonly BoardColumn[];
  clients: readonly ClientRecord[];
  protections: Protections;
  /** Task id → when the highlight started. */
  justPosted: Readonly<Record<string, number>>;
  movedByOther: Readonly<Record<string, number>>;
  notice: string | undefined;
  openCardId: string | undefined;
  dialog: BoardDialog | undefined;
  draggedCardId: string | undefined;
  dragOverColumn: string | undefined;
  draggedColumn: string | undefined;
}

export function initialBoardState(t: TextLookup): BoardState {
  return {
    workspaceId: undefined,
    loading: true,
    tasks: [],
    columns: defaultColumns(t),
    clients: [],
    protections: {},
    justPosted: {},
    movedByOther: {},
    notice: undefined,
    openCardId: undefined,
    dialog: undefined,
    draggedCardId: undefined,
    dragOverColumn: undefined,
    draggedColumn: undefined,
  };
}

export type BoardApi = Pick<
  typeof tasksApi,
  "listTasks" | "getBoardColumns" | "createTask" | "updateTask" | "createBoardColumn" | "updateBoardColumn" | "deleteBoardColumn" | "reorderBoardColumns"
>;

export interface BoardDeps {
  api: BoardApi;
  listClients(workspaceId: string): Promise<ClientRecord[]>;
  now(): number;
  /** Runs `run` after `ms`; gives a cancel. */
  later(run: () => void, ms: number): () => void;
  t: TextLookup;
  instagram(): boolean;
  emitCardMove(cardId: string, columnKey: string, status: string | undefined): void;
  emitReorder(order: readonly string[]): void;
}

function without<T>(record: Readonly<Record<string, T>>, id: string): Record<string, T> {
  const next = { ...record };
  delete next[id];
  return next;
}

export type MoveOutcome = "same" | "refused" | "moved";

interface Settle {
  resolve(stored: StoredArt): void;
  reject(error: unknown): void;
}

/** A card's save waiting for the one in flight: only the newest content is kept. */
interface WaitingSave {
  task: BoardTask;
  moved: boolean;
  settle: Settle[];
}

/** Owns the board store and every action on it; timers it starts stop with `dispose`. */
export class BoardController {
  readonly store: Store<BoardState>;
  private readonly timers = new Set<() => void>();
  private refreshing = false;

  constructor(
    private readonly deps: BoardDeps,
    initial?: BoardState,
  ) {
    this.store = createStore(initial ?? initialBoardState(deps.t));
  }

  dispose(): void {
    for (const cancel of this.timers) cancel();
    this.timers.clear();
  }

  private after(run: () => void, ms: number): void {
    const cancel = this.deps.later(() => {
      this.timers.delete(cancel);
      run();
    }, ms);
    this.timers.add(cancel);
  }

  private patch(change: Partial<BoardState> | ((state: BoardState) => Partial<BoardState>)): void {
    this.store.update((state) => ({ ...state, ...(typeof change === "function" ? change(state) : change) }));
  }

  visibleColumns(state: BoardState = this.store.get()): BoardColumn[] {
    return visibleColumns(state.columns, this.deps.instagram());
  }

  // ---- Loading ----

  /** First load of a workspace's board; no workspace shows an empty board. */
  async load(workspaceId: string | undefined): Promise<void> {
    this.patch({ workspaceId, loading: Boolean(workspaceId) });
    if (!workspaceId) return;
    // Together, so the cards are drawn once, in their own columns.
    const [clients, tasks, answer] = await Promise.all([
      this.deps.listClients(workspaceId).catch(() => [] as ClientRecord[]),
      this.deps.api.listTasks(workspaceId).then(
        (records) => records.map(toBoardTask),
        () => undefined,
      ),
      this.deps.api.getBoardColumns(workspaceId).catch(() => undefined),
    ]);
    if (this.store.get().workspaceId !== workspaceId) return;
    this.patch({
      clients,
      ...(tasks ? { tasks } : {}),
      ...(answer && answer.columns.length > 0 ? { columns: answer.columns.map(toBoardColumn) } : {}),
      loading: false,
    });
  }

  /** Whether the periodic refresh must wait: something is dragged or open. */
  busy(state: BoardState = this.store.get()): boolean {
    return Boolean(state.draggedCardId || state.draggedColumn || state.openCardId || state.dialog);
  }

  /** The 15 s refresh: the server's list, except the columns of cards moved in the last 9 s. */
  async refresh(): Promise<void> {
    const { workspaceId } = this.store.get();
    if (!workspaceId || this.refreshing || this.busy()) return;
    this.refreshing = true;
    try {
      const records = await this.deps.api.listTasks(workspaceId, true).catch(() => undefined);
      if (records && this.store.get().workspaceId === workspaceId) {
        const now = this.deps.now();
        const server = records.map(toBoardTask);
        let posted: string[] = [];
        this.patch((state) => {
          const merged = mergeRefresh(state.tasks, server, state.protections, now);
          posted = merged.justPosted;
          const justPosted = { ...state.justPosted };
          for (const id of posted) justPosted[id] = now;
          return { tasks: merged.tasks, protections: merged.protections, justPosted };
        });
        for (const id of posted) this.after(() => this.patch((state) => ({ justPosted: without(state.justPosted, id) })), JUST_POSTED_MS);
      }
      const answer = await this.deps.api.getBoardColumns(workspaceId, true).catch(() => undefined);
      if (answer && answer.columns.length > 0 && this.store.get().workspaceId === workspaceId) {
        this.patch((state) => ({ columns: keepHidden(answer.columns.map(toBoardColumn), state.columns) }));
      }
    } finally {
      this.refreshing = false;
    }
  }

  // ---- Notice ----

  private noticeCancel: (() => void) | undefined;

  showNotice(text: string): void {
    this.noticeCancel?.();
    this.patch({ notice: text });
    const cancel = this.deps.later(() => {
      this.timers.delete(cancel);
      this.patch({ notice: undefined });
    }, NOTICE_MS);
    this.noticeCancel = cancel;
    this.timers.add(cancel);
  }

  closeNotice(): void {
    this.noticeCancel?.();
    this.patch({ notice: undefined });
  }

  // ---- Card moves ----

  /**
   * Moves a card to a column by the move rules: refused moves only show their
   * message; allowed ones change the card at once, then save, and only a saved
   * move is told to the others. A failed save puts the card back.
   */
  moveCard(cardId: string, target: string): MoveOutcome {
    const state = this.store.get();
    const task = state.tasks.find((each) => each.id === cardId);
    if (!task) return "same";
    const keys = new Set(this.visibleColumns(state).map((column) => column.id));
    if (cardColumn(task, keys) === target) return "same";
    const now = this.deps.now();
    const check = validateMove(task, target, indexById(state.tasks), connectedClientNames(state.clients), this.deps.t, now);
    if (!check.ok) {
      this.showNotice(check.message);
      return "refused";
    }
    if (check.warning) this.showNotice(check.warning);
    const moved = applyMove(task, target);
    this.replaceTask(moved, { [cardId]: now });
    const { workspaceId } = state;
    if (!workspaceId) return "moved";
    const meta = toTaskMeta(moved);
    this.deps.api.updateTask(cardId, { status: savedStatus(moved), meta }).then(
      (saved) => {
        this.adoptStoredArt(cardId, meta, saved);
        this.deps.emitCardMove(cardId, target, isTaskStatus(target) ? target : undefined);
      },
      () => this.undoMove(task, moved),
    );
    return "moved";
  }

  // The card goes back only while it still is where this move put it.
  private undoMove(before: BoardTask, moved: BoardTask): void {
    this.patch((state) => {
      const index = state.tasks.findIndex((each) => each.id === before.id);
      const current = state.tasks[index];
      const protections = without(state.protections, before.id);
      if (!current || current.status !== moved.status || (current.boardColumnKey ?? null) !== (moved.boardColumnKey ?? null)) return { protections };
      const tasks = state.tasks.slice();
      tasks[index] = { ...current, status: before.status, boardColumnKey: before.boardColumnKey };
      return { tasks, protections };
    });
  }

  /** A move someone else saved: applied at once, protected, highlighted for 1.4 s. */
  receiveCardMove(cardId: string, columnKey: string): void {
    const now = this.deps.now();
    let known = false;
    this.patch((state) => {
      const tasks = applyRemoteMove(state.tasks, cardId, columnKey);
      known = tasks !== state.tasks || state.tasks.some((task) => task.id === cardId);
      if (!known) return {};
      return { tasks, protections: { ...state.protections, [cardId]: now }, movedByOther: { ...state.movedByOther, [cardId]: now } };
    });
    if (!known) return;
    this.after(() => {
      this.patch((state) => (state.movedByOther[cardId] === now ? { movedByOther: without(state.movedByOther, cardId) } : {}));
    }, MOVED_BY_OTHER_MS);
  }

  /** Replaces one card (by id) and, optionally, sets protections. */
  replaceTask(task: BoardTask, protect?: Protections): void {
    this.patch((state) => ({
      tasks: state.tasks.map((each) => (each.id === task.id ? task : each)),
      ...(protect ? { protections: { ...state.protections, ...protect } } : {}),
    }));
  }

  // ---- Saves from the task detail ----

  /** Card id → the save after the one in flight (absent: nothing waits). */
  private readonly saving = new Map<string, { waiting?: WaitingSave }>();

  /**
   * Saves a card changed in the task detail: shown at once, then sent whole
   * (title, status when one of the seven, meta, due date). One card's saves go
   * one after another and a newer change replaces an older one still waiting,
   * so an older change never lands last. A failed save shows its message as the
   * board's notice and rejects; the card stays as the person left it. A save
   * resolves with where it stored the card's `data:` pictures (nothing without
   * a workspace); the board's card names them so at once.
   */
  saveTask(task: BoardTask): Promise<StoredArt | undefined> {
    const state = this.store.get();
    const before = state.tasks.find((each) => each.id === task.id);
    const keys = new Set(this.visibleColumns(state).map((column) => column.id));
    const moved = before !== undefined && cardColumn(before, keys) !== cardColumn(task, keys);
    this.replaceTask(task, moved ? { [task.id]: this.deps.now() } : undefined);
    if (!state.workspaceId) return Promise.resolve(undefined);
    return new Promise<StoredArt | undefined>((resolve, reject) => {
      const queue = this.saving.get(task.id);
      if (!queue) {
        this.saving.set(task.id, {});
        this.sendSave({ task, moved, settle: [{ resolve, reject }] });
        return;
      }
      const waiting = queue.waiting;
      queue.waiting = { task, moved: moved || (waiting?.moved ?? false), settle: [...(waiting?.settle ?? []), { resolve, reject }] };
    });
  }

  private sendSave(save: WaitingSave): void {
    const { task } = save;
    const { t } = this.deps;
    const body = { title: task.title, status: savedStatus(task), meta: toTaskMeta(task), ...(task.dueAt ? { dueAt: task.dueAt } : {}) };
    this.deps.api
      .updateTask(task.id, body)
      .then(
        (saved) => {
          const stored = this.adoptStoredArt(task.id, body.meta, saved);
          if (save.moved) {
            const column = cardColumn(task, new Set(this.visibleColumns().map((each) => each.id)));
            this.deps.emitCardMove(task.id, column, isTaskStatus(column) ? column : undefined);
          }
          for (const each of save.settle) each.resolve(stored);
        },
        (error: unknown) => {
          this.showNotice(errorText(error, t("Não foi possível salvar o cartão.")));
          for (const each of save.settle) each.reject(error);
        },
      )
      .finally(() => {
        const queue = this.saving.get(task.id);
        const next = queue?.waiting;
        if (queue && next) {
          queue.waiting = undefined;
          this.sendSave(next);
        } else {
          this.saving.delete(task.id);
        }
      });
  }

  /**
   * The card as it is now, with the `data:` pictures a save sent named by the addresses its
   * answer stored them under, so the next save does not send them again. Tells where they went.
   */
  private adoptStoredArt(cardId: string, sent: TaskMeta, saved: TaskRecord | undefined): StoredArt {
    const stored = storedArtOf(sent, saved?.meta ?? {});
    const card = this.store.get().tasks.find((each) => each.id === cardId);
    const adopted = card && withStoredArt(card, stored);
    if (adopted && adopted !== card) this.replaceTask(adopted);
    return stored;
  }

  /** Saves a whole card after an archive, trash or restore; errors are ignored. */
  saveCard(task: BoardTask): void {
    this.replaceTask(task);
    if (!this.store.get().workspaceId) return;
    const meta = toTaskMeta(task);
    this.deps.api.updateTask(task.id, { meta }).then(
      (saved) => void this.adoptStoredArt(task.id, meta, saved),
      () => undefined,
    );
  }

  archive(cardId: string, archived: boolean): void {
    const task = this.store.get().tasks.find((each) => each.id === cardId);
    if (!task) return;
    this.saveCard({ ...task, archived, archivedAt: archived ? new Date(this.deps.now()).toISOString() : null });
  }

  trash(cardId: string): void {
    const task = this.store.get().tasks.find((each) => each.id === cardId);
    if (!task) return;
    this.saveCard({ ...task, deletedAt: new Date(this.deps.now()).toISOString() });
    this.patch((state) => (state.openCardId === cardId ? { openCardId: undefined } : {}));
  }

  restore(cardId: string): void {
    const task = this.store.get().tasks.find((each) => each.id === cardId);
    if (task) this.saveCard({ ...task, deletedAt: null });
  }

  /** A new card from a column; the server's answer goes first and opens, else the local card does. */
  async createCard(title: string, columnKey: string, assignees: readonly string[]): Promise<void> {
    const card = newCard(title, columnKey, assignees, new Date(this.deps.now()));
    const { workspaceId } = this.store.get();
    let shown = card;
    if (workspaceId) {
      try {
        const record = await this.deps.api.createTask(workspaceId, { title: card.title, status: card.status, meta: toTaskMeta(card) });
        shown = toBoardTask(record);
      } catch {
        shown = card;
      }
    }
    this.patch((state) => ({ tasks: [shown, ...state.tasks], openCardId: shown.id, dialog: undefined }));
  }

  // ---- Columns ----

  renameColumn(key: string, name: string): void {
    const column = this.setColumn(key, { label: name });
    const { workspaceId } = this.store.get();
    if (workspaceId && column?.dbId) this.deps.api.updateBoardColumn(workspaceId, column.dbId, { name }).catch(() => undefined);
  }

  recolourColumn(key: string, color: string): void {
    const column = this.setColumn(key, { color });
    const { workspaceId } = this.store.get();
    if (workspaceId && column?.dbId) this.deps.api.updateBoardColumn(workspaceId, column.dbId, { color }).catch(() => undefined);
  }

  setColumnHidden(key: string, hidden: boolean): void {
    this.setColumn(key, { hidden });
  }

  private setColumn(key: string, change: Partial<BoardColumn>): BoardColumn | undefined {
    let found: BoardColumn | undefined;
    this.patch((state) => ({
      columns: state.columns.map((column) => {
        if (column.id !== key) return column;
        found = { ...column, ...change };
        return found;
      }),
    }));
    return found;
  }

  async addColumn(name: string): Promise<void> {
    const { workspaceId } = this.store.get();
    if (!workspaceId) {
      this.patch((state) => ({ columns: [...state.columns, { id: localColumnKey(), label: name, color: "#64748b" }] }));
      return;
    }
    const records = await this.deps.api.createBoardColumn(workspaceId, { name, color: "#64748b" }).catch(() => undefined);
    if (records) this.patch((state) => ({ columns: keepHidden(records.map(toBoardColumn), state.columns) }));
  }

  async deleteColumn(key: string): Promise<void> {
    const state = this.store.get();
    const column = state.columns.find((each) => each.id === key);
    if (!state.workspaceId || !column?.dbId) {
      this.patch((now) => ({ columns: now.columns.filter((each) => each.id !== key) }));
      return;
    }
    const records = await this.deps.api.deleteBoardColumn(state.workspaceId, column.dbId).catch(() => undefined);
    if (records) this.patch((now) => ({ columns: keepHidden(records.map(toBoardColumn), now.columns) }));
  }

  /** During a column drag: shows the new order and tells the others when it changed. */
  dragColumnBefore(dragged: string, before: string | undefined): void {
    const { columns } = this.store.get();
    const next = moveColumnBefore(columns, dragged, before);
    if (next === columns) return;
    this.patch({ columns: next });
    this.deps.emitReorder(next.map((column) => column.id));
  }

  /** End of a column drag: the final order is saved when every column has a database id. */
  endColumnDrag(): void {
    const { columns, workspaceId } = this.store.get();
    this.patch({ draggedColumn: undefined });
    if (!workspaceId || !columns.every((column) => column.dbId)) return;
    this.deps.api.reorderBoardColumns(workspaceId, columns.map((column) => column.dbId!)).catch(() => undefined);
  }

  /** Someone else's column order; ignored while a column is dragged here. */
  receiveColumnOrder(order: readonly unknown[]): void {
    if (this.store.get().draggedColumn) return;
    this.patch((state) => {
      const columns = applyColumnOrder(state.columns, order);
      return columns === state.columns ? {} : { columns };
    });
  }

  // ---- Page state ----

  set(change: Partial<BoardState>): void {
    this.patch(change);
  }
}
