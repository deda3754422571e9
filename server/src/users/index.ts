import type { Family } from "../http/app.ts";
import { migrations } from "./migrations.ts";
import { routes } from "./routes.ts";
import { seed } from "./seed.ts";
import "./tables.ts";

export const users: Family = { name: "users", migrations, seed, routes };
