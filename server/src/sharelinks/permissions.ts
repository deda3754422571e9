import { permissionCheck, type PermissionTable } from "../workspaces/permissions.ts";

export type ShareAction = "share";

// Public links go out to clients: owners, administrators and planners issue and disable them.
export const SHARE_PERMISSIONS: PermissionTable<ShareAction> = {
  share: { roles: ["OWNER", "ADMIN", "PUBLICITARIO"], refusal: "Você não tem permissão para compartilhar o feed deste cliente." },
};

export const { authorise } = permissionCheck(SHARE_PERMISSIONS);
