import type { Family } from "../http/app.ts";
import { migrations } from "./migrations.ts";
import { routes } from "./routes.ts";
import { seed } from "./seed.ts";
import "./tables.ts";

/** A workspace's clients (the brands it works for). */
export const clients: Family = { name: "clients", migrations, seed, routes };
