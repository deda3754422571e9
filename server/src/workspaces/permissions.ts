import { forbidden } from "../http/errors.ts";

export const MEMBER_ROLES = ["OWNER", "ADMIN", "DESIGNER", "PUBLICITARIO", "MEMBER"] as const;
export type MemberRole = (typeof MEMBER_ROLES)[number];

export function isMemberRole(value: unknown): value is MemberRole {
  return typeof value === "string" && (MEMBER_ROLES as readonly string[]).includes(value);
}

/** What a member may try on a workspace. */
export type WorkspaceAction = "read" | "edit" | "invite" | "manageMembers" | "decideAccess" | "delete" | "leave";

// The one table of who may do what; every handler asks it before touching data.
const ALLOWED: Record<WorkspaceAction, readonly MemberRole[]> = {
  read: MEMBER_ROLES,
  edit: ["OWNER", "ADMIN"],
  invite: ["OWNER", "ADMIN"],
  manageMembers: ["OWNER", "ADMIN"],
  decideAccess: ["OWNER", "ADMIN"],
  delete: ["OWNER"],
  // The owner cannot walk away from their own workspace; they can only delete it.
  leave: ["ADMIN", "DESIGNER", "PUBLICITARIO", "MEMBER"],
};

const REFUSALS: Record<WorkspaceAction, string> = {
  read: "Você não faz parte deste workspace.",
  edit: "Apenas o dono ou um administrador pode alterar o workspace.",
  invite: "Apenas o dono ou um administrador pode convidar pessoas.",
  manageMembers: "Apenas o dono ou um administrador pode alterar membros.",
  decideAccess: "Apenas o dono ou um administrador pode decidir pedidos de acesso.",
  delete: "Apenas o dono pode excluir o workspace.",
  leave: "O dono não pode sair do próprio workspace.",
};

export function may(role: string | undefined, action: WorkspaceAction): boolean {
  return role !== undefined && (ALLOWED[action] as readonly string[]).includes(role);
}

/**
 * Refuses with 403 unless the caller's role allows the action. A caller outside
 * the workspace (or a workspace that does not exist) gets the same answer, so
 * ids of other people's workspaces cannot be probed.
 */
export function authorise(role: string | undefined, action: WorkspaceAction): MemberRole {
  if (role === undefined || !isMemberRole(role)) throw forbidden(REFUSALS.read);
  if (!may(role, action)) throw forbidden(REFUSALS[action]);
  return role;
}
