import type { Server as HttpServer } from "node:http";
import { Server, type DefaultEventsMap, type Namespace, type RemoteSocket, type Socket, type ServerOptions } from "socket.io";
import { isAllowedOrigin } from "../http/cors.ts";
import {
  plainColour,
  readCardMove,
  readCursor,
  readJoin,
  readReorder,
  readResync,
  readViewing,
  readWorkspace,
  webAddress,
  type CursorKind,
} from "./payloads.ts";
import { TokenBucket } from "./rateLimit.ts";

/** The signed-in person behind a socket, as other people see them. */
export interface RealtimeUser {
  id: string;
  name: string;
  avatarUrl?: string | null;
  cursorColor?: string | null;
}

/** All the relay needs from the rest of the server. */
export interface RealtimeDeps {
  /** The user of a live session token; undefined for an unknown, expired or revoked one. */
  userForToken(token: string): Promise<RealtimeUser | undefined>;
  isMember(userId: string, workspaceId: string): Promise<boolean>;
}

export interface RelayLimits {
  /** Largest message a client may send, in bytes; a bigger one closes its connection. */
  maxMessageBytes: number;
  /** The presence client sends at most one cursor per 45 ms (about 22 a second). */
  cursorsPerSecond: number;
  cursorBurst: number;
  /** Every other event. */
  eventsPerSecond: number;
  eventBurst: number;
  /** Malformed events tolerated before the socket is dropped. */
  maxMalformed: number;
  /** Cursors older than this are left out of snapshots (clients expire them after 12 s). */
  cursorMaxAgeMs: number;
}

export const DEFAULT_LIMITS: RelayLimits = {
  maxMessageBytes: 64 * 1024,
  cursorsPerSecond: 60,
  cursorBurst: 120,
  eventsPerSecond: 20,
  eventBurst: 60,
  maxMalformed: 10,
  cursorMaxAgeMs: 12_000,
};

export interface RealtimeOptions {
  /** socket.io's adapter, e.g. the Redis one, so several processes share rooms. */
  adapter?: ServerOptions["adapter"];
  now?: () => number;
  log?: (line: string) => void;
  limits?: Partial<RelayLimits>;
}

const NAMESPACE = "/chat";
const userRoom = (userId: string) => `user:${userId}`;
const workspaceRoom = (workspaceId: string) => `ws:${workspaceId}`;
// One room per workspace and surface: cursors go only to people looking at the same thing.
const surfaceRoom = (workspaceId: string, surface: string) => `ws:${workspaceId}|${surface}`;

interface OwnCursor {
  x: number;
  y: number;
  kind: CursorKind;
  surface: string;
  at: number;
}

/** What a socket carries; plain data, so other processes can read it through the adapter. */
interface SocketData {
  user: RealtimeUser;
  workspaceId?: string;
  surface?: string;
  cursor?: OwnCursor;
  viewing?: string;
}

type Peer = RemoteSocket<DefaultEventsMap, SocketData> | Socket<DefaultEventsMap, DefaultEventsMap, DefaultEventsMap, SocketData>;

interface OnlineEntry {
  userId: string;
  name: string;
  avatarUrl?: string;
  color?: string;
}

function onlineOf(peers: Peer[]): OnlineEntry[] {
  const seen = new Map<string, OnlineEntry>();
  for (const { data } of peers) {
    const user = data.user;
    if (seen.has(user.id)) continue;
    const avatarUrl = webAddress(user.avatarUrl);
    const color = plainColour(user.cursorColor);
    seen.set(user.id, { userId: user.id, name: user.name, ...(avatarUrl ? { avatarUrl } : {}), ...(color ? { color } : {}) });
  }
  // A fixed order, whichever process answered first.
  return [...seen.values()].sort((a, b) => a.name.localeCompare(b.name) || a.userId.localeCompare(b.userId));
}

/**
 * The realtime endpoint: socket.io at "/socket.io", namespace "/chat", on the API
 * server's own HTTP server. A socket needs a live session at the handshake; the
 * presence events are relayed only between members of the same workspace, always
 * carrying the sender's identity from its session.
 *
 * Presence lives on the sockets themselves (their `data`), and every read of it
 * goes through the adapter (`fetchSockets`), so with the Redis adapter several
 * processes see one set of people, cursors and viewers without a store of their own.
 */
export function attachRealtime(httpServer: HttpServer, deps: RealtimeDeps, options: RealtimeOptions = {}): Server {
  const limits = { ...DEFAULT_LIMITS, ...options.limits };
  const now = options.now ?? Date.now;
  const log = options.log ?? ((line: string) => console.log(`[realtime] ${line}`));
  const io = new Server(httpServer, {
    path: "/socket.io",
    maxHttpBufferSize: limits.maxMessageBytes,
    cors: {
      origin: (origin, callback) => callback(null, isAllowedOrigin(origin)),
      credentials: true,
    },
    ...(options.adapter ? { adapter: options.adapter } : {}),
  });
  const chat = io.of(NAMESPACE) as Namespace<DefaultEventsMap, DefaultEventsMap, DefaultEventsMap, SocketData>;

  chat.use((socket, next) => {
    const token: unknown = socket.handshake.auth?.token;
    if (typeof token !== "string" || token === "" || token.length > 512) return next(new Error("unauthorized"));
    deps.userForToken(token).then(
      (user) => {
        if (!user) return next(new Error("unauthorized"));
        socket.data = { user: { id: user.id, name: user.name, avatarUrl: user.avatarUrl ?? null, cursorColor: user.cursorColor ?? null } };
        next();
      },
      (error: unknown) => {
        log(`handshake failed: ${String(error)}`);
        next(new Error("unavailable"));
      },
    );
  });

  chat.on("connection", (socket) => {
    const data = socket.data;
    const user = data.user;
    void socket.join(userRoom(user.id));

    const cursors = new TokenBucket(limits.cursorsPerSecond, limits.cursorBurst, now);
    const events = new TokenBucket(limits.eventsPerSecond, limits.eventBurst, now);
    let malformed = 0;
    const drop = (reason: string) => {
      if (socket.disconnected) return;
      log(`dropped a socket of ${user.id}: ${reason}`);
      socket.disconnect(true);
    };
    // Rate limits apply on arrival, before anything is queued, so a flood costs nothing.
    socket.use(([event], next) => {
      if ((event === "board:cursor" ? cursors : events).take()) next();
      else drop(`too many "${String(event)}" events`);
    });
    const refuse = (event: string) => {
      malformed++;
      if (malformed > limits.maxMalformed) drop(`malformed "${event}" events`);
    };

    // One event at a time per socket, in arrival order: a cursor sent right after
    // "presence:join" must not overtake the membership check.
    let queue: Promise<void> = Promise.resolve();
    const handle = <A>(event: string, read: (payload: unknown) => A | undefined, run: (payload: A, ack: ((answer: unknown) => void) | undefined) => unknown) => {
      socket.on(event, (payload: unknown, ack?: unknown) => {
        const reply = typeof ack === "function" ? (ack as (answer: unknown) => void) : undefined;
        const parsed = read(payload);
        if (parsed === undefined) {
          refuse(event);
          reply?.({ error: "invalid" });
          return;
        }
        queue = queue.then(async () => {
          if (socket.connected) await run(parsed, reply);
        }).catch((error: unknown) => log(`"${event}" failed: ${String(error)}`));
      });
    };
    const joined = (workspaceId: string) => data.workspaceId === workspaceId;
    const peersOf = (workspaceId: string) => chat.in(workspaceRoom(workspaceId)).fetchSockets() as Promise<Peer[]>;

    const snapshot = (peers: Peer[], surface: string) => {
      const cursorOf = new Map<string, OwnCursor>();
      const viewers = new Map<string, string>();
      for (const peer of peers) {
        const d = peer.data;
        if (peer.id === socket.id) continue;
        if (d.viewing) viewers.set(d.user.id, d.viewing);
        // The user's own other sockets (another window, or one not yet timed out) are not "others".
        const c = d.cursor;
        if (d.user.id === user.id || !c || c.surface !== surface || d.surface !== surface || now() - c.at > limits.cursorMaxAgeMs) continue;
        const known = cursorOf.get(d.user.id);
        if (!known || known.at < c.at) cursorOf.set(d.user.id, c);
      }
      return {
        cursors: [...cursorOf].map(([userId, c]) => ({ userId, x: c.x, y: c.y, kind: c.kind })),
        viewers: [...viewers].map(([userId, cardId]) => ({ userId, cardId })),
      };
    };

    /** Tells the workspace the new online list when this user has no socket left in it. */
    const announceIfGone = async (workspaceId: string) => {
      const peers = await peersOf(workspaceId);
      if (!peers.some((peer) => peer.data.user.id === user.id)) chat.to(workspaceRoom(workspaceId)).emit("presence:list", onlineOf(peers));
    };

    const leaveWorkspace = async () => {
      const workspaceId = data.workspaceId;
      if (!workspaceId) return;
      socket.leave(workspaceRoom(workspaceId));
      if (data.surface) socket.leave(surfaceRoom(workspaceId, data.surface));
      data.workspaceId = data.surface = data.cursor = data.viewing = undefined;
      await announceIfGone(workspaceId);
    };

    handle("presence:join", readJoin, async ({ workspaceId, surface }, reply) => {
      if (!(await deps.isMember(user.id, workspaceId))) {
        reply?.({ error: "forbidden" });
        return;
      }
      if (!socket.connected) return;
      if (data.workspaceId && !joined(workspaceId)) await leaveWorkspace();
      if (data.surface && data.workspaceId) socket.leave(surfaceRoom(data.workspaceId, data.surface));
      const before = await peersOf(workspaceId);
      const wasOnline = before.some((peer) => peer.data.user.id === user.id);
      data.workspaceId = workspaceId;
      data.surface = surface;
      if (data.cursor?.surface !== surface) data.cursor = undefined;
      socket.join([workspaceRoom(workspaceId), surfaceRoom(workspaceId, surface)]);
      const peers = before.filter((peer) => peer.id !== socket.id).concat(socket);
      const online = onlineOf(peers);
      reply?.({ online });
      socket.emit("board:snapshot", snapshot(peers, surface));
      if (!wasOnline) socket.to(workspaceRoom(workspaceId)).emit("presence:list", online);
    });

    handle("presence:leave", readWorkspace, async ({ workspaceId }) => {
      if (joined(workspaceId)) await leaveWorkspace();
    });

    handle("board:cursor", readCursor, ({ workspaceId, x, y, kind, surface }) => {
      // A cursor for a surface the socket has left (a resync in flight) is stale, not wrong.
      if (!joined(workspaceId) || surface !== data.surface) return;
      data.cursor = { x, y, kind, surface, at: now() };
      socket.to(surfaceRoom(workspaceId, surface)).emit("board:cursor", { userId: user.id, x, y, kind, surface });
    });

    handle("board:viewing", readViewing, ({ workspaceId, cardId }) => {
      if (!joined(workspaceId)) return;
      data.viewing = cardId;
      socket.to(workspaceRoom(workspaceId)).emit("board:viewing", cardId ? { userId: user.id, cardId } : { userId: user.id });
    });

    handle("board:reorder", readReorder, ({ workspaceId, order }) => {
      if (joined(workspaceId)) socket.to(workspaceRoom(workspaceId)).emit("board:reorder", { userId: user.id, order });
    });

    handle("board:cardmove", readCardMove, ({ workspaceId, cardId, columnKey, status }) => {
      if (joined(workspaceId)) socket.to(workspaceRoom(workspaceId)).emit("board:cardmove", { userId: user.id, cardId, columnKey, status: status ?? null });
    });

    handle("board:resync", readResync, async ({ workspaceId, surface }) => {
      if (!joined(workspaceId)) return;
      if (data.surface !== surface) {
        if (data.surface) socket.leave(surfaceRoom(workspaceId, data.surface));
        socket.join(surfaceRoom(workspaceId, surface));
        data.surface = surface;
      }
      data.cursor = undefined;
      socket.emit("board:snapshot", snapshot(await peersOf(workspaceId), surface));
    });

    socket.on("disconnect", () => {
      // socket.io has already taken the socket out of its rooms.
      const workspaceId = data.workspaceId;
      if (!workspaceId) return;
      queue = queue.then(() => announceIfGone(workspaceId)).catch((error: unknown) => log(`leaving failed: ${String(error)}`));
    });
  });

  return io;
}

/** Closes the user's live sockets, e.g. after they signed out everywhere. */
export function disconnectUser(io: Server, userId: string): void {
  io.of(NAMESPACE).in(userRoom(userId)).disconnectSockets(true);
}
