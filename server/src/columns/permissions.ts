import { MEMBER_ROLES, NOT_A_MEMBER, permissionCheck, type PermissionTable } from "../workspaces/permissions.ts";

export type ColumnAction = "read" | "arrange" | "manage";

// Who may do what with the board's columns; as on the board: owners and planners
// reorder and recolour, owners add, rename, delete and choose the automatic moves.
export const COLUMN_PERMISSIONS: PermissionTable<ColumnAction> = {
  read: { roles: MEMBER_ROLES, refusal: NOT_A_MEMBER },
  arrange: { roles: ["OWNER", "ADMIN", "PUBLICITARIO", "MEMBER"], refusal: "Apenas o dono ou um planner pode reordenar ou trocar a cor das colunas." },
  manage: { roles: ["OWNER", "ADMIN"], refusal: "Apenas o dono pode criar, renomear ou excluir colunas e escolher as ações automáticas." },
};

export const { authorise } = permissionCheck(COLUMN_PERMISSIONS);
