// The live presence state and every change to it, as pure functions: each returns
// the same object when nothing changed, so the store notifies only on real changes.
import { DEFAULT_SURFACE, type CursorKind, type OnlineEntry, type RemoteCardMove, type RemoteCursor } from "./events";

export interface PresenceState {
  online: readonly OnlineEntry[];
  cursors: readonly RemoteCursor[];
  /** User id to the id that user is viewing (a card, a page). */
  viewers: Readonly<Record<string, string>>;
  remoteReorder: readonly unknown[] | undefined;
  remoteCardMove: RemoteCardMove | undefined;
}

export const EMPTY_PRESENCE: PresenceState = {
  online: [],
  cursors: [],
  viewers: {},
  remoteReorder: undefined,
  remoteCardMove: undefined,
};

type Payload = Record<string, unknown>;

function asRecord(value: unknown): Payload | undefined {
  return value !== null && typeof value === "object" && !Array.isArray(value) ? (value as Payload) : undefined;
}

function text(value: unknown): string | undefined {
  return typeof value === "string" && value !== "" ? value : undefined;
}

function finite(value: unknown): number | undefined {
  return typeof value === "number" && Number.isFinite(value) ? value : undefined;
}

export function cursorKind(value: unknown): CursorKind {
  return value === "c" ? "c" : "m";
}

/** The online entries of a server list; entries without a user id are dropped. */
export function parseOnline(list: unknown): OnlineEntry[] | undefined {
  if (!Array.isArray(list)) return undefined;
  const entries: OnlineEntry[] = [];
  for (const item of list) {
    const entry = asRecord(item);
    const userId = text(entry?.userId);
    if (!entry || !userId) continue;
    const avatarUrl = text(entry.avatarUrl);
    const color = text(entry.color);
    entries.push({ userId, name: typeof entry.name === "string" ? entry.name : "", ...(avatarUrl ? { avatarUrl } : {}), ...(color ? { color } : {}) });
  }
  return entries;
}

function sameOnline(a: readonly OnlineEntry[], b: readonly OnlineEntry[]): boolean {
  return (
    a.length === b.length &&
    a.every((x, i) => x.userId === b[i]!.userId && x.name === b[i]!.name && x.avatarUrl === b[i]!.avatarUrl && x.color === b[i]!.color)
  );
}

/** A new online list; cursors and viewers of users no longer in it go at once. */
export function withOnline(state: PresenceState, online: readonly OnlineEntry[]): PresenceState {
  if (sameOnline(state.online, online)) return state;
  const present = new Set(online.map((entry) => entry.userId));
  const cursors = state.cursors.filter((cursor) => present.has(cursor.userId));
  const kept = Object.entries(state.viewers).filter(([userId]) => present.has(userId));
  const viewers = kept.length === Object.keys(state.viewers).length ? state.viewers : Object.fromEntries(kept);
  return { ...state, online, cursors: cursors.length === state.cursors.length ? state.cursors : cursors, viewers };
}

function putCursor(cursors: readonly RemoteCursor[], cursor: RemoteCursor): readonly RemoteCursor[] {
  const index = cursors.findIndex((c) => c.userId === cursor.userId);
  if (index < 0) return [...cursors, cursor];
  const next = cursors.slice();
  next[index] = cursor;
  return next;
}

/** A "board:cursor" event: kept only with a user id, numbers, and the current surface (absent means "board"). */
export function withCursorEvent(state: PresenceState, payload: unknown, surface: string, now: number): PresenceState {
  const event = asRecord(payload);
  const userId = text(event?.userId);
  const x = finite(event?.x);
  const y = finite(event?.y);
  if (!event || !userId || x === undefined || y === undefined) return state;
  const from = event.surface === undefined || event.surface === null ? DEFAULT_SURFACE : event.surface;
  if (from !== surface) return state;
  return { ...state, cursors: putCursor(state.cursors, { userId, x, y, kind: cursorKind(event.kind), t: now }) };
}

function withViewer(viewers: Readonly<Record<string, string>>, userId: string, cardId: string | undefined): Readonly<Record<string, string>> {
  if (viewers[userId] === cardId) return viewers;
  const next = { ...viewers };
  if (cardId === undefined) delete next[userId];
  else next[userId] = cardId;
  return next;
}

/** A "board:viewing" event: sets the user's viewed id, or removes it when `cardId` is empty. */
export function withViewingEvent(state: PresenceState, payload: unknown): PresenceState {
  const event = asRecord(payload);
  const userId = text(event?.userId);
  if (!event || !userId) return state;
  const viewers = withViewer(state.viewers, userId, text(event.cardId));
  return viewers === state.viewers ? state : { ...state, viewers };
}

export function withReorderEvent(state: PresenceState, payload: unknown): PresenceState {
  const order = asRecord(payload)?.order;
  return Array.isArray(order) ? { ...state, remoteReorder: order } : state;
}

export function withCardMoveEvent(state: PresenceState, payload: unknown, now: number): PresenceState {
  const event = asRecord(payload);
  const cardId = text(event?.cardId);
  if (!event || !cardId || typeof event.columnKey !== "string") return state;
  const status = typeof event.status === "string" ? event.status : undefined;
  return { ...state, remoteCardMove: { cardId, columnKey: event.columnKey, status, at: now } };
}

/** A "board:snapshot": the listed cursors (of the surface asked for) and viewers. */
export function withSnapshot(state: PresenceState, payload: unknown, now: number): PresenceState {
  const event = asRecord(payload);
  if (!event) return state;
  let { cursors, viewers } = state;
  for (const item of Array.isArray(event.cursors) ? event.cursors : []) {
    const cursor = asRecord(item);
    const userId = text(cursor?.userId);
    const x = finite(cursor?.x);
    const y = finite(cursor?.y);
    if (cursor && userId && x !== undefined && y !== undefined) cursors = putCursor(cursors, { userId, x, y, kind: cursorKind(cursor.kind), t: now });
  }
  for (const item of Array.isArray(event.viewers) ? event.viewers : []) {
    const viewer = asRecord(item);
    const userId = text(viewer?.userId);
    const cardId = text(viewer?.cardId);
    if (userId && cardId) viewers = withViewer(viewers, userId, cardId);
  }
  return cursors === state.cursors && viewers === state.viewers ? state : { ...state, cursors, viewers };
}

/** Drops cursors received more than `maxAgeMs` ago. */
export function withoutStaleCursors(state: PresenceState, now: number, maxAgeMs: number): PresenceState {
  const cursors = state.cursors.filter((cursor) => now - cursor.t <= maxAgeMs);
  return cursors.length === state.cursors.length ? state : { ...state, cursors };
}

export function withoutCursors(state: PresenceState): PresenceState {
  return state.cursors.length === 0 ? state : { ...state, cursors: [] };
}
