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

declare module "../db/tables.ts" {
  interface Tables {
    emergency_states: EmergencyStateTable;
    reviews: ReviewTable;
  }
}
