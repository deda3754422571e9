import { cached } from "../../core/http/cache";
import { CACHE } from "../../core/http/cacheKeys";
import { request } from "../../core/http/request";

/** A client of the workspace, as far as the shared layer needs it; the clients page adds its fields. */
export interface ClientSummary {
  id: string;
  name: string;
}

/** Client operations. `list` is the one owner of the "clients" cache family. */
export const clientsApi = {
  list(workspaceId: string): Promise<ClientSummary[]> {
    return cached(CACHE.clients.key(workspaceId), CACHE.clients.ttlMs, () => request<ClientSummary[]>(`/workspaces/${workspaceId}/clients`));
  },
};
