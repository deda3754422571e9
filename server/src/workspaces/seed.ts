import type { Queryable } from "../db/engine.ts";
import type { SeedContext } from "../db/migrate.ts";

export const DEMO_WORKSPACES = [
  { id: "ws-aurora", name: "Estúdio Aurora", slug: "aurora", kind: "AGENCY" },
  { id: "ws-solar", name: "Marca Solar", slug: "solar", kind: "CLIENT" },
] as const;

const MEMBERSHIPS = [
  { workspaceId: "ws-aurora", userId: "user-olivia", role: "OWNER", functionLabel: "Direção de arte" },
  { workspaceId: "ws-aurora", userId: "user-diego", role: "DESIGNER", functionLabel: "Designer gráfico" },
  { workspaceId: "ws-aurora", userId: "user-marina", role: "MEMBER", functionLabel: "Social media" },
  { workspaceId: "ws-solar", userId: "user-olivia", role: "OWNER", functionLabel: null },
] as const;

export async function seed(db: Queryable, { now }: SeedContext): Promise<void> {
  await db
    .insertInto("workspaces")
    .values(
      DEMO_WORKSPACES.map((w) => ({ ...w, white_label_enabled: 0, designers_see_only_assigned_tasks: 0, created_at: now })),
    )
    .execute();
  await db
    .insertInto("memberships")
    .values(
      MEMBERSHIPS.map((m) => ({
        workspace_id: m.workspaceId,
        user_id: m.userId,
        role: m.role,
        function_label: m.functionLabel,
        can_confirm_disputes: 0,
        created_at: now,
      })),
    )
    .execute();
}
