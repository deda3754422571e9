import { MEMBER_ROLES, NOT_A_MEMBER, permissionCheck, type MemberRole, type PermissionTable } from "../workspaces/permissions.ts";

export type TaskAction = "read" | "create" | "edit" | "move" | "comment" | "restore" | "delete";

/** What the web UI shows a member, from the member role: owners and admins run the workspace, designers make the art. */
export type RoleView = "OWNER" | "PLANNER" | "DESIGNER";

export function roleViewOf(role: MemberRole): RoleView {
  if (role === "OWNER" || role === "ADMIN") return "OWNER";
  return role === "DESIGNER" ? "DESIGNER" : "PLANNER";
}

const OWNERS = ["OWNER", "ADMIN"] as const;
const EDITORS = ["OWNER", "ADMIN", "PUBLICITARIO", "MEMBER"] as const;

// Who may do what with a workspace's tasks; every handler asks before touching data.
// Designers may still save a card they move or whose art they change: see designerSave.
export const TASK_PERMISSIONS: PermissionTable<TaskAction> = {
  read: { roles: MEMBER_ROLES, refusal: NOT_A_MEMBER },
  // The table view's "Novo card" is offered to everyone.
  create: { roles: MEMBER_ROLES, refusal: NOT_A_MEMBER },
  edit: { roles: EDITORS, refusal: "Designers só podem mover o card de etapa, cuidar da arte e comentar." },
  move: { roles: MEMBER_ROLES, refusal: NOT_A_MEMBER },
  comment: { roles: MEMBER_ROLES, refusal: NOT_A_MEMBER },
  restore: { roles: EDITORS, refusal: "Apenas o dono ou um planner pode restaurar versões." },
  delete: { roles: OWNERS, refusal: "Apenas o dono pode excluir tarefas." },
};

export const { authorise, may } = permissionCheck(TASK_PERMISSIONS);
