import type { Family } from "../http/app.ts";
import { migrations } from "./migrations.ts";
import { routes } from "./routes.ts";
import { seed } from "./seed.ts";
import "./tables.ts";

/** A workspace's tasks (the board's cards). */
export const tasks: Family = { name: "tasks", migrations, seed, routes };
