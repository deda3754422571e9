import type { Generated } from "kysely";

export interface UserTable {
  id: string;
  email: string;
  name: string;
  /** "scrypt$N$r$p$salt$key" (see security/passwords.ts). */
  password_hash: string;
  avatar_url: string | null;
  platform_role: string | null;
  features_json: Generated<string>;
  bio: string | null;
  areas_json: Generated<string>;
  portfolio_url: string | null;
  cursor_color: string | null;
  created_at: number;
}

declare module "../db/tables.ts" {
  interface Tables {
    users: UserTable;
  }
}
