import type { Family } from "../http/app.ts";
import { migrations } from "./migrations.ts";
import { routes } from "./routes.ts";
import "./tables.ts";

/** A workspace's docs pages (its knowledge base). */
export const wiki: Family = { name: "wiki", migrations, routes };
