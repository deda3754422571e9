import type { Generated } from "kysely";

/** One item of a user's inbox (the shell family created the table; this family owns it now). */
export interface InboxItemTable {
  id: string;
  user_id: string;
  workspace_id: string | null;
  type: Generated<string>;
  /** "" when the item has no short label. */
  title: string;
  body: Generated<string>;
  priority: string | null;
  actor_id: string | null;
  cta_url: string | null;
  cta_label: string | null;
  data_json: Generated<string>;
  created_at: number;
  read_at: number | null;
  archived_at: number | null;
}

export interface NotificationPrefsTable {
  user_id: string;
  prefs_json: string;
  updated_at: number;
}

declare module "../db/tables.ts" {
  interface Tables {
    inbox_items: InboxItemTable;
    notification_prefs: NotificationPrefsTable;
  }
}
