import type { Family } from "../http/app.ts";
import { migrations } from "./migrations.ts";
import { routes } from "./routes.ts";
import "./tables.ts";

/** Each user's inbox across workspaces, made from task events, and their notification preferences. */
export const inbox: Family = { name: "inbox", migrations, routes };
