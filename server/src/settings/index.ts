import type { Queryable } from "../db/engine.ts";
import type { Family } from "../http/app.ts";
import { migrations } from "./migrations.ts";
import { routes } from "./routes.ts";
import "./tables.ts";

async function seed(db: Queryable): Promise<void> {
  await db.insertInto("settings").values({ key: "signup_gated", value: "1" }).execute();
}

/** Product-wide settings and the public answers built from them. */
export const settings: Family = { name: "settings", migrations, seed, routes };
