import { MEMBER_ROLES, NOT_A_MEMBER, permissionCheck, type PermissionTable } from "../workspaces/permissions.ts";

export type TaskAction = "list";

// Who may do what with a workspace's tasks; every handler asks before touching data.
export const TASK_PERMISSIONS: PermissionTable<TaskAction> = {
  list: { roles: MEMBER_ROLES, refusal: NOT_A_MEMBER },
};

export const { authorise } = permissionCheck(TASK_PERMISSIONS);
