import { cached } from "../../core/http/cache";
import { CACHE } from "../../core/http/cacheKeys";
import { request } from "../../core/http/request";

/** A client of the workspace, as far as the board reads it. */
export interface ClientRecord {
  id: string;
  name: string;
  brandColor?: string | null;
  avatarUrl?: string | null;
  igUsername?: string | null;
  igUserId?: string | null;
}

/** The workspace's clients, cached 30 s. */
export function listClients(workspaceId: string): Promise<ClientRecord[]> {
  return cached(CACHE.clients.key(workspaceId), CACHE.clients.ttlMs, () => request<ClientRecord[]>(`/workspaces/${workspaceId}/clients`));
}

/** Clients whose social account is connected: an Instagram user name or user id. */
export function connectedClientNames(clients: readonly ClientRecord[]): Set<string> {
  return new Set(clients.filter((client) => Boolean(client.igUsername || client.igUserId)).map((client) => client.name));
}
