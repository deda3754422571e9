import { MEMBER_ROLES, NOT_A_MEMBER, permissionCheck, type PermissionTable } from "../workspaces/permissions.ts";

export type CapacityAction = "read" | "manage";

// Everyone in the workspace reads the catalogue (formats, platforms, the studio status); owners change it.
export const CAPACITY_PERMISSIONS: PermissionTable<CapacityAction> = {
  read: { roles: MEMBER_ROLES, refusal: NOT_A_MEMBER },
  manage: { roles: ["OWNER", "ADMIN"], refusal: "Apenas o dono ou um administrador pode alterar o catálogo de serviços." },
};

export const { authorise } = permissionCheck(CAPACITY_PERMISSIONS);
