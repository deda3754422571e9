// Every realtime event name of the web UI, so that no view retypes one.

/** The socket.io namespace every realtime connection opens, on the API server's origin. */
export const REALTIME_NAMESPACE = "/chat";
/** socket.io's default path, written out because the server states it too. */
export const REALTIME_PATH = "/socket.io";

/** Events of the presence connection (board, documents, task briefing). */
export const PRESENCE_EVENTS = {
  join: "presence:join",
  leave: "presence:leave",
  list: "presence:list",
  cursor: "board:cursor",
  viewing: "board:viewing",
  reorder: "board:reorder",
  cardMove: "board:cardmove",
  snapshot: "board:snapshot",
  resync: "board:resync",
} as const;

/** Events of the chat's own connection. */
export const CHAT_EVENTS = {
  workspacePresence: "presence:ws",
  conversationJoin: "conversation:join",
  conversationDeleted: "conversation:deleted",
  messageNew: "message:new",
  messageSend: "message:send",
  messageDelete: "message:delete",
  messageDeleted: "message:deleted",
} as const;

/** Connection events of the socket client itself. */
export const CONNECTION_EVENTS = {
  connect: "connect",
  connectError: "connect_error",
} as const;

/** What a client looks at inside a workspace; "board" unless told otherwise. */
export const DEFAULT_SURFACE = "board";

export type CursorKind = "m" | "c";

/** Someone online in the workspace, as the server lists them. */
export interface OnlineEntry {
  userId: string;
  name: string;
  avatarUrl?: string;
  color?: string;
}

/** A remote pointer of the current surface; `t` is the local time it arrived. */
export interface RemoteCursor {
  userId: string;
  x: number;
  y: number;
  kind: CursorKind;
  t: number;
}

/** The last card move received from others; `at` is the local time it arrived. */
export interface RemoteCardMove {
  cardId: string;
  columnKey: string;
  status: string | undefined;
  at: number;
}

/** The answer to "presence:join": the online list, or the reason it was refused. */
export interface JoinAnswer {
  online?: unknown;
  error?: string;
}
