import type { Generated } from "kysely";

export interface EmergencyStateTable {
  user_id: string;
  status: "ACTIVE" | "OFFLINE_EMERGENCY";
  since: number;
}

export interface ReviewTable {
  id: Generated<number>;
  user_id: string;
  workspace_id: string;
  stars: number;
  comment: string;
  role: string;
  created_at: number;
}

export interface InboxItemTable {
  id: string;
  user_id: string;
  workspace_id: string | null;
  title: string;
  body: Generated<string>;
  created_at: number;
  read_at: number | null;
}

declare module "../db/tables.ts" {
  interface Tables {
    emergency_states: EmergencyStateTable;
    reviews: ReviewTable;
    inbox_items: InboxItemTable;
  }
}
