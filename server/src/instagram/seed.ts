import type { Queryable } from "../db/engine.ts";
import type { SeedContext } from "../db/migrate.ts";
import { MARCA_SOLAR_IG_USER_ID } from "./recorded.ts";

// The demo clients the recorded reports belong to, added only when the clients seed has not made them.
const DEMO_CLIENTS = [
  { id: "client-padaria-sol", name: "Padaria Sol", ig_username: null, ig_user_id: null },
  { id: "client-marca-solar", name: "Marca Solar", ig_username: "marcasolar", ig_user_id: MARCA_SOLAR_IG_USER_ID },
] as const;

export async function seed(db: Queryable, { now }: SeedContext): Promise<void> {
  for (const client of DEMO_CLIENTS) {
    const existing = await db.selectFrom("clients").select("id").where("workspace_id", "=", "ws-aurora").where("name", "=", client.name).executeTakeFirst();
    if (existing) {
      if (client.ig_user_id) await db.updateTable("clients").set({ ig_user_id: client.ig_user_id, ig_username: client.ig_username }).where("id", "=", existing.id).where("ig_user_id", "is", null).execute();
      continue;
    }
    await db.insertInto("clients").values({ ...client, workspace_id: "ws-aurora", created_at: now }).execute();
  }
}
