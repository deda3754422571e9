import { MEMBER_ROLES, NOT_A_MEMBER, permissionCheck, type PermissionTable } from "../workspaces/permissions.ts";

export type StorageAction = "view" | "upload" | "trash" | "buy" | "ownBucket";

const MANAGERS = ["OWNER", "ADMIN"] as const;

// Who may do what with a workspace's files; every handler asks before touching data.
export const STORAGE_PERMISSIONS: PermissionTable<StorageAction> = {
  view: { roles: MEMBER_ROLES, refusal: NOT_A_MEMBER },
  upload: { roles: MEMBER_ROLES, refusal: NOT_A_MEMBER },
  trash: { roles: MANAGERS, refusal: "Apenas o dono ou um administrador pode mover ativos para a lixeira ou restaurá-los." },
  buy: { roles: MANAGERS, refusal: "Apenas o dono ou um administrador pode contratar armazenamento." },
  ownBucket: { roles: ["OWNER"], refusal: "Apenas o dono pode configurar o bucket próprio." },
};

export const { authorise } = permissionCheck(STORAGE_PERMISSIONS);
