import type { Family } from "../http/app.ts";
import { migrations } from "./migrations.ts";
import { routes } from "./routes.ts";
import { seed } from "./seed.ts";
import "./tables.ts";

/** Workspaces, their members and access requests. */
export const workspaces: Family = { name: "workspaces", migrations, seed, routes };
