import { cached, clearCache, invalidate } from "../http/cache";
import { request } from "../http/request";
import { getTenantSlug } from "../config/tenant";
import { readKey } from "../storage";
import { STORAGE_KEYS } from "../constants";
import { chooseWorkspace, getActiveWorkspaceId, setActiveWorkspace } from "./activeWorkspace";
import type {
  AccessRequest,
  CreateWorkspaceFields,
  InvitableRole,
  Member,
  MembershipEntry,
  NameCheckAnswer,
  Workspace,
  WorkspaceChanges,
} from "./types";
import { CACHE } from "../http/cacheKeys";
import { roleViewOfVia } from "./roleView";

function post<T>(path: string, body: unknown): Promise<T> {
  return request<T>(path, { method: "POST", body: body === undefined ? "{}" : JSON.stringify(body) });
}

/** Workspace, membership, invite and access-request operations of the core API object. */
export const workspaceApi = {
  listWorkspaces(): Promise<MembershipEntry[]> {
    return request<MembershipEntry[]>("/workspaces");
  },

  /** Loads the user's workspaces and makes the right one active; undefined when there is none. */
  async bootstrapWorkspace(): Promise<Workspace | undefined> {
    const entries = await workspaceApi.listWorkspaces();
    const chosen = chooseWorkspace(entries, getTenantSlug(), readKey(STORAGE_KEYS.workspace));
    if (chosen) setActiveWorkspace(chosen, roleViewOfVia(entries.find((entry) => entry.workspace?.id === chosen.id)?.via));
    return chosen;
  },

  /** Creates a workspace owned by the user and makes it the active one. */
  async createWorkspace(fields: CreateWorkspaceFields): Promise<Workspace> {
    const workspace = await post<Workspace>("/workspaces", fields);
    setActiveWorkspace(workspace);
    return workspace;
  },

  async updateWorkspace(id: string, changes: WorkspaceChanges): Promise<Workspace> {
    const workspace = await request<Workspace>(`/workspaces/${id}`, { method: "PATCH", body: JSON.stringify(changes) });
    if (getActiveWorkspaceId() === id) setActiveWorkspace(workspace);
    return workspace;
  },

  /** Sets the workspace's logo (a data address) or removes it (null). */
  async updateWorkspaceLogo(id: string, logo: string | null): Promise<Workspace> {
    const workspace = await request<Workspace>(`/workspaces/${id}/logo`, { method: "PATCH", body: JSON.stringify({ themeLogoUrl: logo }) });
    if (getActiveWorkspaceId() === id) setActiveWorkspace(workspace);
    return workspace;
  },

  /** Deletes the workspace; `confirm` is the name the user typed. Every cached answer may mention it, so all go. */
  async deleteWorkspace(id: string, confirm: string): Promise<unknown> {
    const answer = await request(`/workspaces/${id}`, { method: "DELETE", body: JSON.stringify({ confirm }) });
    clearCache();
    return answer;
  },

  checkWorkspaceName(name: string): Promise<NameCheckAnswer> {
    return request<NameCheckAnswer>("/workspaces/check-name?name=" + encodeURIComponent(name));
  },

  listMembers(workspaceId: string): Promise<Member[]> {
    return cached(CACHE.members.key(workspaceId), CACHE.members.ttlMs, () => request<Member[]>(`/workspaces/${workspaceId}/members`));
  },

  async updateMember(workspaceId: string, memberId: string, changes: Partial<Pick<Member, "canConfirmDisputes">>): Promise<unknown> {
    const answer = await request(`/workspaces/${workspaceId}/members/${memberId}`, { method: "PATCH", body: JSON.stringify(changes) });
    invalidate(CACHE.members.key(workspaceId));
    return answer;
  },

  /** Issues an invite link's token; `email` locks the invite to that address. */
  async createInvite(workspaceId: string, fields: { role: InvitableRole; email?: string }): Promise<string> {
    const answer = await post<{ token: string }>(`/workspaces/${workspaceId}/invite`, fields);
    return answer.token;
  },

  leaveWorkspace(id: string, confirm: string): Promise<unknown> {
    return post(`/workspaces/${id}/leave`, { confirm });
  },

  requestWorkspaceAccess(slug: string): Promise<unknown> {
    return post(`/workspaces/by-slug/${encodeURIComponent(slug)}/access-request`, undefined);
  },

  listAccessRequests(workspaceId: string): Promise<AccessRequest[]> {
    return request<AccessRequest[]>(`/workspaces/${workspaceId}/access-requests`);
  },

  approveAccessRequest(workspaceId: string, requestId: string): Promise<unknown> {
    return post(`/workspaces/${workspaceId}/access-requests/${requestId}/approve`, undefined);
  },

  denyAccessRequest(workspaceId: string, requestId: string): Promise<unknown> {
    return post(`/workspaces/${workspaceId}/access-requests/${requestId}/deny`, undefined);
  },
};
