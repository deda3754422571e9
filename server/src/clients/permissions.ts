import { MEMBER_ROLES, NOT_A_MEMBER, permissionCheck, type PermissionTable } from "../workspaces/permissions.ts";

export type ClientAction = "list";

// Who may do what with a workspace's clients; every handler asks before touching data.
export const CLIENT_PERMISSIONS: PermissionTable<ClientAction> = {
  list: { roles: MEMBER_ROLES, refusal: NOT_A_MEMBER },
};

export const { authorise } = permissionCheck(CLIENT_PERMISSIONS);
