import { MEMBER_ROLES, NOT_A_MEMBER, permissionCheck, type PermissionTable } from "../workspaces/permissions.ts";

export type WikiAction = "list" | "create" | "update" | "delete";

// The knowledge base is the whole team's: every member reads and writes it.
export const WIKI_PERMISSIONS: PermissionTable<WikiAction> = {
  list: { roles: MEMBER_ROLES, refusal: NOT_A_MEMBER },
  create: { roles: MEMBER_ROLES, refusal: NOT_A_MEMBER },
  update: { roles: MEMBER_ROLES, refusal: NOT_A_MEMBER },
  delete: { roles: MEMBER_ROLES, refusal: NOT_A_MEMBER },
};

export const { authorise } = permissionCheck(WIKI_PERMISSIONS);
