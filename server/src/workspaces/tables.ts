import type { Generated } from "kysely";

export interface WorkspaceTable {
  id: string;
  name: string;
  slug: string | null;
  kind: "AGENCY" | "CLIENT" | "FREELANCER";
  theme_logo_url: string | null;
  theme_primary_color: string | null;
  custom_domain: string | null;
  white_label_enabled: Generated<number>;
  designers_see_only_assigned_tasks: Generated<number>;
  created_at: number;
}

export interface MembershipTable {
  workspace_id: string;
  user_id: string;
  role: string;
  function_label: string | null;
  can_confirm_disputes: Generated<number>;
  created_at: number;
}

export interface AccessRequestTable {
  id: string;
  workspace_id: string;
  user_id: string;
  status: "PENDING" | "APPROVED" | "DENIED";
  created_at: number;
  decided_at: number | null;
  decided_by: string | null;
}

declare module "../db/tables.ts" {
  interface Tables {
    workspaces: WorkspaceTable;
    memberships: MembershipTable;
    access_requests: AccessRequestTable;
  }
}
