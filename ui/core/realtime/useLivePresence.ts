import { useEffect, useMemo, useRef, useState } from "react";
import { useLatest } from "../state/useLatest";
import { createStore, useStore, type Store } from "../state/store";
import { DEFAULT_SURFACE, type CursorKind, type OnlineEntry, type RemoteCardMove, type RemoteCursor } from "./events";
import { EMPTY_PRESENCE, type PresenceState } from "./presenceModel";
import { PresenceSession, type PresenceClock, type PresenceSocket } from "./presenceSession";

export interface LivePresence {
  /**
   * The whole live state. Remote cursors change many times a second, so they are
   * not part of what this hook re-renders on: draw them with `LiveCursorLayer`
   * (which subscribes per peer) or read them with `useRemoteCursors(store)`.
   */
  store: Store<PresenceState>;
  online: readonly OnlineEntry[];
  viewers: Readonly<Record<string, string>>;
  remoteReorder: readonly unknown[] | undefined;
  remoteCardMove: RemoteCardMove | undefined;
  emitCursor(x: number, y: number, kind?: CursorKind): void;
  emitViewing(id: string | undefined): void;
  emitReorder(order: readonly unknown[]): void;
  emitCardMove(cardId: string, columnKey: string, status: string | undefined): void;
}

export interface LivePresenceOptions {
  /** Opens the view's connection, at once or later; nothing without a session. Tests pass a fake socket. */
  openConnection?: () => PresenceSocket | undefined | Promise<PresenceSocket | undefined>;
  clock?: PresenceClock;
}

// The socket library loads with the first live view, not with the page: the page
// draws its content first and goes live a moment later.
function openOnDemand(): Promise<PresenceSocket | undefined> {
  return import("./connection").then(({ openRealtimeConnection }) => openRealtimeConnection());
}

/**
 * The presence of the calling view on a workspace and surface, over a connection
 * of its own that lives as long as the view and the workspace. No workspace or no
 * session: no connection and an empty state.
 */
export function useLivePresence(workspaceId: string | null | undefined, surface: string = DEFAULT_SURFACE, options: LivePresenceOptions = {}): LivePresence {
  const [store] = useState(() => createStore<PresenceState>(EMPTY_PRESENCE));
  const session = useRef<PresenceSession | undefined>(undefined);
  const surfaceNow = useRef(surface);
  // What the view said it shows while its connection was still on the way.
  const viewingNow = useRef<string | undefined>(undefined);
  const optionsNow = useLatest(options);

  // Declared before the connection's effect, so a new connection starts on the newest surface.
  useEffect(() => {
    surfaceNow.current = surface;
    session.current?.setSurface(surface);
  }, [surface]);

  useEffect(() => {
    if (!workspaceId) return;
    const { openConnection = openOnDemand, clock } = optionsNow.current;
    let closed = false;
    let opened: PresenceSession | undefined;
    viewingNow.current = undefined;
    const start = (socket: PresenceSocket | undefined) => {
      if (!socket) return;
      // The view left (or changed workspace) while the connection module loaded.
      if (closed) {
        socket.disconnect();
        return;
      }
      opened = new PresenceSession(socket, workspaceId, surfaceNow.current, store, clock);
      session.current = opened;
      if (viewingNow.current !== undefined) opened.emitViewing(viewingNow.current);
    };
    const socket = openConnection();
    if (socket instanceof Promise) socket.then(start, () => undefined);
    else start(socket);
    return () => {
      closed = true;
      opened?.close();
      if (opened && session.current === opened) session.current = undefined;
    };
  }, [workspaceId, store, optionsNow]);

  const online = useStore(store, (state) => state.online);
  const viewers = useStore(store, (state) => state.viewers);
  const remoteReorder = useStore(store, (state) => state.remoteReorder);
  const remoteCardMove = useStore(store, (state) => state.remoteCardMove);
  const emitters = useMemo(
    () => ({
      emitCursor: (x: number, y: number, kind: CursorKind = "m") => session.current?.emitCursor(x, y, kind),
      emitViewing: (id: string | undefined) => {
        viewingNow.current = id;
        session.current?.emitViewing(id);
      },
      emitReorder: (order: readonly unknown[]) => session.current?.emitReorder(order),
      emitCardMove: (cardId: string, columnKey: string, status: string | undefined) => session.current?.emitCardMove(cardId, columnKey, status),
    }),
    [],
  );
  return { store, online, viewers, remoteReorder, remoteCardMove, ...emitters };
}

/** The remote cursors of the view's surface, re-rendering on every move: for small views only. */
export function useRemoteCursors(store: Store<PresenceState>): readonly RemoteCursor[] {
  return useStore(store, (state) => state.cursors);
}
