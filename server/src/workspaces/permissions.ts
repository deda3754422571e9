import { forbidden } from "../http/errors.ts";

export const MEMBER_ROLES = ["OWNER", "ADMIN", "DESIGNER", "PUBLICITARIO", "MEMBER"] as const;
export type MemberRole = (typeof MEMBER_ROLES)[number];

export function isMemberRole(value: unknown): value is MemberRole {
  return typeof value === "string" && (MEMBER_ROLES as readonly string[]).includes(value);
}

export const NOT_A_MEMBER = "Você não faz parte deste workspace.";

/** One family's table of who may do what in a workspace, with the refusal each action shows. */
export type PermissionTable<Action extends string> = Record<Action, { roles: readonly MemberRole[]; refusal: string }>;

/**
 * The check built from a family's table: refuses with 403 unless the caller's
 * role allows the action. A caller outside the workspace (or a workspace that
 * does not exist) gets the same answer, so ids of other people's workspaces
 * cannot be probed.
 */
export function permissionCheck<Action extends string>(table: PermissionTable<Action>) {
  return {
    may(role: string | undefined, action: Action): boolean {
      return role !== undefined && (table[action].roles as readonly string[]).includes(role);
    },
    authorise(role: string | undefined, action: Action): MemberRole {
      if (role === undefined || !isMemberRole(role)) throw forbidden(NOT_A_MEMBER);
      if (!(table[action].roles as readonly string[]).includes(role)) throw forbidden(table[action].refusal);
      return role;
    },
  };
}

/** What a member may try on a workspace. */
export type WorkspaceAction = "read" | "edit" | "invite" | "manageMembers" | "decideAccess" | "delete" | "leave";

const MANAGERS = ["OWNER", "ADMIN"] as const;

// The one table of who may do what; every handler asks it before touching data.
export const WORKSPACE_PERMISSIONS: PermissionTable<WorkspaceAction> = {
  read: { roles: MEMBER_ROLES, refusal: NOT_A_MEMBER },
  edit: { roles: MANAGERS, refusal: "Apenas o dono ou um administrador pode alterar o workspace." },
  invite: { roles: MANAGERS, refusal: "Apenas o dono ou um administrador pode convidar pessoas." },
  manageMembers: { roles: MANAGERS, refusal: "Apenas o dono ou um administrador pode alterar membros." },
  decideAccess: { roles: MANAGERS, refusal: "Apenas o dono ou um administrador pode decidir pedidos de acesso." },
  delete: { roles: ["OWNER"], refusal: "Apenas o dono pode excluir o workspace." },
  // The owner cannot walk away from their own workspace; they can only delete it.
  leave: { roles: ["ADMIN", "DESIGNER", "PUBLICITARIO", "MEMBER"], refusal: "O dono não pode sair do próprio workspace." },
};

export const { may, authorise } = permissionCheck(WORKSPACE_PERMISSIONS);
