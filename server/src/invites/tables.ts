import type { Generated } from "kysely";

/** An invite link; only the SHA-256 of its token is kept. */
export interface InviteTable {
  token_hash: string;
  workspace_id: string;
  role: string;
  email: string | null;
  functions_json: Generated<string>;
  created_at: number;
  expires_at: number;
  accepted_by: string | null;
  accepted_at: number | null;
}

declare module "../db/tables.ts" {
  interface Tables {
    invites: InviteTable;
  }
}
