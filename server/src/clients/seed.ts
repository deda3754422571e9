import type { SeedContext } from "../db/migrate.ts";
import type { Queryable } from "../db/engine.ts";

/** The demo clients of "Estúdio Aurora": "Marca Solar" has Instagram connected, "Padaria Sol" not. */
export const DEMO_CLIENTS = [
  { id: "client-padaria-sol", workspace_id: "ws-aurora", name: "Padaria Sol", ig_username: null, ig_user_id: null },
  { id: "client-marca-solar", workspace_id: "ws-aurora", name: "Marca Solar", ig_username: "marcasolar", ig_user_id: "17841400000000001" },
] as const;

export async function seed(db: Queryable, { now }: SeedContext): Promise<void> {
  await db
    .insertInto("clients")
    .values(DEMO_CLIENTS.map((client) => ({ ...client, created_at: now })))
    .execute();
}
