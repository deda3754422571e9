export type WorkspaceKind = "AGENCY" | "CLIENT" | "FREELANCER";

/** A workspace as the server describes it (the server may send more fields). */
export interface Workspace {
  id: string;
  name: string;
  slug?: string | null;
  kind: WorkspaceKind | string;
  themeLogoUrl?: string | null;
  themePrimaryColor?: string | null;
  customDomain?: string | null;
  whiteLabelEnabled?: boolean;
  designersSeeOnlyAssignedTasks?: boolean;
}

/** One item of the user's workspace list: the workspace and how the user reaches it ("member:OWNER"). */
export interface MembershipEntry {
  workspace?: Workspace | null;
  via: string[];
}

export type MemberRole = "OWNER" | "ADMIN" | "DESIGNER" | "PUBLICITARIO" | "MEMBER";

export interface Member {
  id: string;
  name: string;
  initials: string;
  email: string;
  avatarUrl: string | null;
  areas: string[];
  role: MemberRole;
  canConfirmDisputes: boolean;
  source: "member" | "assignment";
}

export interface InviteInfo {
  valid: boolean;
  email?: string;
  workspaceName?: string;
  role?: MemberRole | string;
  functions?: string[];
}

/** What the interface shows and allows, derived from the member role in the active workspace. */
export type RoleView = "OWNER" | "PLANNER" | "DESIGNER";

/** A request to join a workspace, made from its no-access screen. */
export interface AccessRequest {
  id: string;
  requester: { name: string; email: string; avatarUrl: string | null };
}

/** Answer of the name check: `name` is the existing workspace's name when `taken`. */
export interface NameCheckAnswer {
  taken: boolean;
  name?: string;
}

export interface CreateWorkspaceFields {
  name: string;
  kind: "AGENCY" | "FREELANCER";
  signupInviteToken?: string;
}

/** Workspace fields an owner may change (brand and visibility settings). */
export type WorkspaceChanges = Partial<
  Pick<Workspace, "name" | "themePrimaryColor" | "customDomain" | "whiteLabelEnabled" | "designersSeeOnlyAssignedTasks">
>;

/** The roles an invite may give, in the order the invite form offers them. */
export type InvitableRole = Exclude<MemberRole, "OWNER">;
