import type { SeedContext } from "../db/migrate.ts";
import type { Queryable } from "../db/engine.ts";
import { brandKitColumns } from "./brandKit.ts";

const SOL_LOGO = `data:image/svg+xml,${encodeURIComponent('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><circle cx="32" cy="32" r="28" fill="#F5A623"/></svg>')}`;

/** The demo clients of "Estúdio Aurora": "Marca Solar" has Instagram connected, "Padaria Sol" not, but a brand kit. */
export const DEMO_CLIENTS = [
  { id: "client-padaria-sol", workspace_id: "ws-aurora", name: "Padaria Sol", ig_username: null, ig_user_id: null },
  { id: "client-marca-solar", workspace_id: "ws-aurora", name: "Marca Solar", ig_username: "marcasolar", ig_user_id: "17841400000000001" },
] as const;

export async function seed(db: Queryable, { now }: SeedContext): Promise<void> {
  await db
    .insertInto("clients")
    .values(
      DEMO_CLIENTS.map((client) => ({
        ...client,
        created_at: now,
        ...brandKitColumns(client.id === "client-padaria-sol" ? { brandLogos: [SOL_LOGO], brandColors: ["#F5A623", "#4A2C0F", "#FFF4E0"] } : {}),
      })),
    )
    .execute();
}
