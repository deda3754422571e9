import { INBOX_EVENT } from "../constants";
import { request } from "../http/request";
import type { InboxItem, NotificationPrefs, NotificationSettings } from "./types";

/** Tells the bell, the sidebar badge and the desktop notifier that the inbox changed. */
function inboxChanged(): void {
  if (typeof window !== "undefined") window.dispatchEvent(new CustomEvent(INBOX_EVENT));
}

async function mutate<T>(path: string, body: unknown = {}): Promise<T> {
  const answer = await request<T>(path, { method: "POST", body: JSON.stringify(body) });
  inboxChanged();
  return answer;
}

/** The inbox family on the API server. Lists are never cached: the inbox changes under the page. */
export const inboxApi = {
  async list(archived = false): Promise<InboxItem[]> {
    const answer = await request<InboxItem[]>("/me/inbox" + (archived ? "?archived=1" : ""));
    return Array.isArray(answer) ? answer : [];
  },

  async unread(): Promise<number> {
    const answer = await request<{ unread?: unknown }>("/me/inbox/unread-count");
    return typeof answer?.unread === "number" ? answer.unread : 0;
  },

  read(id: string): Promise<unknown> {
    return mutate(`/me/inbox/${encodeURIComponent(id)}/read`);
  },

  readAll(): Promise<unknown> {
    return mutate("/me/inbox/read-all");
  },

  archive(id: string): Promise<unknown> {
    return mutate(`/me/inbox/${encodeURIComponent(id)}/archive`);
  },

  respondInvite(invitationId: string, accept: boolean): Promise<unknown> {
    return mutate(`/invites/${encodeURIComponent(invitationId)}/respond`, { accept });
  },

  async getNotificationSettings(): Promise<NotificationSettings> {
    const answer = await request<Partial<NotificationSettings>>("/me/notification-settings");
    return {
      catalog: Array.isArray(answer?.catalog) ? answer.catalog : [],
      prefs: isPrefs(answer?.prefs) ? answer.prefs : {},
    };
  },

  /** Saves the whole preference object; gives the preferences the server kept (the sent ones when it names none). */
  async updateNotificationSettings(prefs: NotificationPrefs): Promise<NotificationPrefs> {
    const answer = await request<{ prefs?: unknown }>("/me/notification-settings", { method: "PUT", body: JSON.stringify({ prefs }) });
    return isPrefs(answer?.prefs) ? answer.prefs : prefs;
  },
};

export type InboxApi = typeof inboxApi;

/** Only a plain object counts as a preference object. */
export function isPrefs(value: unknown): value is NotificationPrefs {
  return value !== null && typeof value === "object" && !Array.isArray(value);
}
