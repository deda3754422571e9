export interface BoardColumnTable {
  id: string;
  workspace_id: string;
  /** A status name for a standard column, "cstm_…" for a custom one; never changes. */
  key: string;
  name: string;
  color: string;
  position: number;
  counts_as_active: number;
  counts_as_done: number;
  created_at: number;
}

/** A workspace's choice of column for one automatic move; a role without a row uses its default. */
export interface BoardRoleTable {
  workspace_id: string;
  role_key: string;
  column_key: string;
}

declare module "../db/tables.ts" {
  interface Tables {
    board_columns: BoardColumnTable;
    board_roles: BoardRoleTable;
  }
}
