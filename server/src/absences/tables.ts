/** A member's request for time off; the dates are the instants of the chosen days' midnight UTC. */
export interface AbsenceTable {
  id: string;
  user_id: string;
  start_at: number;
  end_at: number;
  reason: string | null;
  status: "REQUESTED" | "APPROVED" | "REJECTED";
  created_at: number;
  decided_by: string | null;
  decided_at: number | null;
}

declare module "../db/tables.ts" {
  interface Tables {
    absences: AbsenceTable;
  }
}
