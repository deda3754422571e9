import { cached, forceRefresh } from "../../core/http/cache";
import { CACHE } from "../../core/http/cacheKeys";
import { request } from "../../core/http/request";

/** A client of the workspace, as far as the shared layer needs it; each page declares the other fields it reads. */
export interface ClientSummary {
  id: string;
  name: string;
}

/** Client operations. `list` is the one owner of the "clients" cache family. */
export const clientsApi = {
  /**
   * The workspace's clients, cached 30 s; `force` reloads. One answer serves every page:
   * `T` names the fields the caller reads of it.
   */
  list<T extends ClientSummary = ClientSummary>(workspaceId: string, force = false): Promise<T[]> {
    const key = CACHE.clients.key(workspaceId);
    const load = () => request<T[]>(`/workspaces/${workspaceId}/clients`);
    return force ? forceRefresh(key, load) : cached(key, CACHE.clients.ttlMs, load);
  },
};
