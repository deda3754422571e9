import type { Store } from "../state/store";
import { CONNECTION_EVENTS, PRESENCE_EVENTS, type CursorKind, type JoinAnswer } from "./events";
import {
  EMPTY_PRESENCE,
  parseOnline,
  withCardMoveEvent,
  withCursorEvent,
  withOnline,
  withoutCursors,
  withoutStaleCursors,
  withReorderEvent,
  withSnapshot,
  withViewingEvent,
  type PresenceState,
} from "./presenceModel";

export const PRESENCE_TIMING = {
  /** At most one "board:cursor" per this many milliseconds. */
  cursorIntervalMs: 45,
  /** How often silent cursors are looked for… */
  sweepEveryMs: 1500,
  /** …and how long a cursor may stay silent. */
  cursorMaxAgeMs: 12000,
  /** "board:viewing" is repeated this often while something is viewed. */
  viewingHeartbeatMs: 5000,
} as const;

type Listener = (...args: unknown[]) => void;

/** What the presence session needs of a socket.io client socket (a fake in tests). */
export interface PresenceSocket {
  readonly connected: boolean;
  on(event: string, listener: Listener): unknown;
  off(event: string, listener: Listener): unknown;
  emit(event: string, ...args: unknown[]): unknown;
  disconnect(): unknown;
}

/** Time and timers, injected so tests drive them. */
export interface PresenceClock {
  now(): number;
  setInterval(run: () => void, ms: number): unknown;
  clearInterval(handle: unknown): void;
  setTimeout(run: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

// Calls the globals at call time, so fake timers installed later still apply.
export const browserClock: PresenceClock = {
  now: () => Date.now(),
  setInterval: (run, ms) => setInterval(run, ms),
  clearInterval: (handle) => clearInterval(handle as ReturnType<typeof setInterval>),
  setTimeout: (run, ms) => setTimeout(run, ms),
  clearTimeout: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
};

interface OwnCursor {
  x: number;
  y: number;
  kind: CursorKind;
}

/**
 * One view's presence on one workspace over its own connection: announces itself
 * on every (re)connection, keeps the store up to date from incoming events, expires
 * silent cursors, repeats the viewed id, and throttles its own cursor.
 */
export class PresenceSession {
  private surface: string;
  private viewing: string | undefined;
  private ownCursor: OwnCursor | undefined;
  private lastCursorSentAt = Number.NEGATIVE_INFINITY;
  private trailingCursor: unknown;
  private readonly timers: unknown[] = [];
  private readonly listeners: [string, Listener][] = [];
  // Answers to a join sent before the latest (re)connection are stale.
  private connection = 0;
  private closed = false;

  constructor(
    private readonly socket: PresenceSocket,
    private readonly workspaceId: string,
    surface: string,
    private readonly store: Store<PresenceState>,
    private readonly clock: PresenceClock = browserClock,
  ) {
    this.surface = surface;
    this.listen(CONNECTION_EVENTS.connect, () => this.announce());
    this.listen(PRESENCE_EVENTS.list, (list: unknown) => {
      const online = parseOnline(list);
      if (online) this.change((state) => withOnline(state, online));
    });
    this.listen(PRESENCE_EVENTS.cursor, (payload: unknown) => this.change((state) => withCursorEvent(state, payload, this.surface, this.clock.now())));
    this.listen(PRESENCE_EVENTS.viewing, (payload: unknown) => this.change((state) => withViewingEvent(state, payload)));
    this.listen(PRESENCE_EVENTS.reorder, (payload: unknown) => this.change((state) => withReorderEvent(state, payload)));
    this.listen(PRESENCE_EVENTS.cardMove, (payload: unknown) => this.change((state) => withCardMoveEvent(state, payload, this.clock.now())));
    this.listen(PRESENCE_EVENTS.snapshot, (payload: unknown) => this.change((state) => withSnapshot(state, payload, this.clock.now())));
    this.timers.push(
      clock.setInterval(
        () => this.change((state) => withoutStaleCursors(state, this.clock.now(), PRESENCE_TIMING.cursorMaxAgeMs)),
        PRESENCE_TIMING.sweepEveryMs,
      ),
      clock.setInterval(() => {
        if (this.viewing !== undefined && this.socket.connected) this.sendViewing();
      }, PRESENCE_TIMING.viewingHeartbeatMs),
    );
    if (socket.connected) this.announce();
  }

  get currentSurface(): string {
    return this.surface;
  }

  /** Remembers the own pointer; sends it at most once per 45 ms, the latest position last. */
  emitCursor(x: number, y: number, kind: CursorKind = "m"): void {
    if (this.closed) return;
    this.ownCursor = { x, y, kind };
    const wait = this.lastCursorSentAt + PRESENCE_TIMING.cursorIntervalMs - this.clock.now();
    if (wait <= 0) {
      this.sendCursor();
    } else if (this.trailingCursor === undefined) {
      // Without this the remote pointer would rest where the burst began, not where it ended.
      this.trailingCursor = this.clock.setTimeout(() => {
        this.trailingCursor = undefined;
        this.sendCursor();
      }, wait);
    }
  }

  /** Remembers the viewed id (or nothing) and sends it at once. */
  emitViewing(id: string | undefined): void {
    if (this.closed) return;
    this.viewing = id || undefined;
    this.sendViewing();
  }

  emitReorder(order: readonly unknown[]): void {
    if (!this.closed) this.socket.emit(PRESENCE_EVENTS.reorder, { workspaceId: this.workspaceId, order });
  }

  emitCardMove(cardId: string, columnKey: string, status: string | undefined): void {
    if (!this.closed) this.socket.emit(PRESENCE_EVENTS.cardMove, { workspaceId: this.workspaceId, cardId, columnKey, status: status ?? null });
  }

  /** Moves to another surface of the same workspace: own and remote cursors are forgotten, the server re-synchronises. */
  setSurface(surface: string): void {
    if (this.closed || surface === this.surface) return;
    this.surface = surface;
    this.ownCursor = undefined;
    this.cancelTrailingCursor();
    this.change(withoutCursors);
    this.socket.emit(PRESENCE_EVENTS.resync, { workspaceId: this.workspaceId, surface });
  }

  /** Stops timers and listening, says goodbye when connected, disconnects and empties the state. */
  close(): void {
    if (this.closed) return;
    this.closed = true;
    for (const timer of this.timers) this.clock.clearInterval(timer);
    this.cancelTrailingCursor();
    for (const [event, listener] of this.listeners) this.socket.off(event, listener);
    if (this.socket.connected) this.socket.emit(PRESENCE_EVENTS.leave, { workspaceId: this.workspaceId });
    this.socket.disconnect();
    this.store.set(EMPTY_PRESENCE);
  }

  private announce(): void {
    const connection = ++this.connection;
    this.socket.emit(PRESENCE_EVENTS.join, { workspaceId: this.workspaceId, surface: this.surface }, (answer: JoinAnswer | undefined) => {
      if (this.closed || connection !== this.connection) return;
      const online = parseOnline(answer?.online);
      if (online) this.change((state) => withOnline(state, online));
    });
    if (this.viewing !== undefined) this.sendViewing();
    if (this.ownCursor) this.sendCursor();
  }

  private sendCursor(): void {
    const cursor = this.ownCursor;
    // Not buffered while offline: a flush of stale positions helps nobody, and the
    // last one is sent again on reconnection anyway.
    if (!cursor || !this.socket.connected) return;
    this.lastCursorSentAt = this.clock.now();
    this.socket.emit(PRESENCE_EVENTS.cursor, { workspaceId: this.workspaceId, ...cursor, surface: this.surface });
  }

  private sendViewing(): void {
    this.socket.emit(PRESENCE_EVENTS.viewing, { workspaceId: this.workspaceId, cardId: this.viewing ?? null });
  }

  private cancelTrailingCursor(): void {
    if (this.trailingCursor === undefined) return;
    this.clock.clearTimeout(this.trailingCursor);
    this.trailingCursor = undefined;
  }

  private change(apply: (state: PresenceState) => PresenceState): void {
    if (!this.closed) this.store.update(apply);
  }

  private listen<A extends unknown[]>(event: string, listener: (...args: A) => void): void {
    const handler = listener as unknown as Listener;
    this.socket.on(event, handler);
    this.listeners.push([event, handler]);
  }
}
