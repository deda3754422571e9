import type { Generated } from "kysely";

export interface TaskTable {
  id: string;
  workspace_id: string;
  title: string;
  status: string;
  client_name: string | null;
  /** The web UI's free-form fields, always sent whole (JSON text). */
  meta_json: Generated<string>;
  created_at: number;
  updated_at: number;
}

// Adds the family's tables to the one typed Tables interface.
declare module "../db/tables.ts" {
  interface Tables {
    tasks: TaskTable;
  }
}
