import { request } from "../../http/request";
import { clientsApi } from "../../../business/clients/api";
import { tasksApi } from "../../../work/tasks/api";

export interface EmergencyState {
  status: string;
  since?: number | null;
}

export interface ReviewPromptAnswer {
  shouldPrompt: boolean;
  workspaceName?: string | null;
  suggestedRole?: string | null;
}

export interface ReviewDraft {
  workspaceId: string;
  stars: number;
  comment: string;
  role: string;
}

interface ConversationSummary {
  unreadCount?: number;
}

/** Operations the shell itself calls on the API server. */
export const shellApi = {
  emergencyMe(): Promise<EmergencyState> {
    return request<EmergencyState>("/emergency/me");
  },

  clearEmergency(userId: string): Promise<unknown> {
    return request("/emergency/" + encodeURIComponent(userId) + "/clear", { method: "POST", body: "{}" });
  },

  reviewPrompt(workspaceId: string): Promise<ReviewPromptAnswer> {
    return request<ReviewPromptAnswer>("/me/review/prompt?workspaceId=" + encodeURIComponent(workspaceId));
  },

  sendReview(draft: ReviewDraft): Promise<unknown> {
    return request("/me/review", { method: "POST", body: JSON.stringify(draft) });
  },

  async inboxUnread(): Promise<number> {
    const answer = await request<{ unread?: number }>("/me/inbox/unread-count");
    return typeof answer?.unread === "number" ? answer.unread : 0;
  },

  /** The chat badge: unread messages summed over the user's conversations. */
  async chatUnread(): Promise<number> {
    const list = await request<ConversationSummary[]>("/conversations");
    return (Array.isArray(list) ? list : []).reduce((sum, c) => sum + (typeof c.unreadCount === "number" ? c.unreadCount : 0), 0);
  },

  /** Fills the response cache with the lists most pages open first, through the operations that own them. */
  prewarm(workspaceId: string): void {
    clientsApi.list(workspaceId).catch(() => undefined);
    tasksApi.listTasks(workspaceId).catch(() => undefined);
    tasksApi.getBoardColumns(workspaceId).catch(() => undefined);
  },
};
