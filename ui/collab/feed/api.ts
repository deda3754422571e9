import { request } from "../../core/http/request";
import { clientsApi } from "../../business/clients/api";
import type { FeedClient, InstagramReport } from "./types";

function post<T>(path: string, body: unknown): Promise<T> {
  return request<T>(path, { method: "POST", body: JSON.stringify(body) });
}

/** What the feed reads: clients, their Instagram report, and the public feed link. */
export const feedApi = {
  /** The workspace's clients, cached 30 s (through the clients' own operation); `force` reloads. */
  listClients(workspaceId: string, force = false): Promise<FeedClient[]> {
    return clientsApi.list<FeedClient>(workspaceId, force);
  },

  /** The client's Instagram report, or null when the server has none; `force` asks for fresh data. */
  instagramReport(clientId: string, force = false): Promise<InstagramReport | null> {
    return request<InstagramReport | null>(`/clients/${clientId}/instagram/report${force ? "?force=1" : ""}`);
  },

  /** Issues (or replaces) the client's public feed link; `password` only when protected. */
  async createFeedShare(clientId: string, body: { expiresInDays: number; password?: string }): Promise<string> {
    const answer = await post<{ feedToken: string }>(`/clients/${clientId}/feed-share`, body);
    return answer.feedToken;
  },

  disableFeedShare(clientId: string): Promise<unknown> {
    return post<unknown>(`/clients/${clientId}/feed-share/disable`, {});
  },
};

export type FeedApi = typeof feedApi;
