import { io, type ManagerOptions, type Socket, type SocketOptions } from "socket.io-client";
import { getApiBase } from "../config/apiBase";
import { getToken, isCookieAuthMode } from "../session/session";
import { REALTIME_NAMESPACE, REALTIME_PATH } from "./events";

export type ConnectionOptions = Partial<ManagerOptions & SocketOptions>;
export type Connect = (address: string, options: ConnectionOptions) => Socket;

/**
 * Settings shared by every realtime connection. socket.io's back-off gives the
 * n-th retry (from 0) 1000 ms × 2^n, moved by up to half at random, capped at
 * 5000 ms, and starts counting again after a successful reconnection.
 */
export const CONNECTION_SETTINGS = {
  path: REALTIME_PATH,
  transports: ["websocket"],
  reconnection: true,
  reconnectionAttempts: Infinity,
  reconnectionDelay: 1000,
  reconnectionDelayMax: 5000,
  randomizationFactor: 0.5,
  timeout: 20000,
  // Each view has a connection of its own, never one shared through socket.io's manager cache.
  forceNew: true,
} as const satisfies ConnectionOptions;

export interface ConnectionDeps {
  connect?: Connect;
  getToken?: () => string | undefined;
  cookieMode?: () => boolean;
  apiBase?: () => string;
}

/** The options for one connection: the token in the handshake, or the server's cookie in cookie mode. */
export function connectionOptions(cookieMode: boolean, readToken: () => string | undefined): ConnectionOptions {
  if (cookieMode) return { ...CONNECTION_SETTINGS, withCredentials: true };
  // Read at every attempt, so a reconnection presents the session as it is now.
  return { ...CONNECTION_SETTINGS, auth: (send) => send({ token: readToken() ?? "" }) };
}

/**
 * Opens a new connection to the realtime namespace for the calling view, or
 * nothing when there is no session. Each view opens and closes its own.
 */
export function openRealtimeConnection(deps: ConnectionDeps = {}): Socket | undefined {
  const readToken = deps.getToken ?? getToken;
  if (!readToken()) return undefined;
  const connect = deps.connect ?? io;
  const address = (deps.apiBase ?? getApiBase)() + REALTIME_NAMESPACE;
  return connect(address, connectionOptions((deps.cookieMode ?? isCookieAuthMode)(), readToken));
}
