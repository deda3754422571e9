import type { Queryable } from "../db/engine.ts";
import type { SeedContext } from "../db/migrate.ts";
import { hashSecret } from "../security/tokens.ts";
import { INVITE_LIFETIME_MS } from "./store.ts";

/** An open invite to the demo agency, for trying the invite banner (the link lasts 7 days from the seed). */
export const DEMO_INVITE_TOKEN = "convite-demo-aurora";

export async function seed(db: Queryable, { now }: SeedContext): Promise<void> {
  await db
    .insertInto("invites")
    .values({
      token_hash: hashSecret(DEMO_INVITE_TOKEN),
      workspace_id: "ws-aurora",
      role: "DESIGNER",
      email: null,
      functions_json: JSON.stringify(["Designer gráfico", "Ilustração"]),
      created_at: now,
      expires_at: now + INVITE_LIFETIME_MS,
      accepted_by: null,
      accepted_at: null,
    })
    .execute();
}
