import type { Family } from "../http/app.ts";
import { migrations } from "./migrations.ts";
import { routes } from "./routes.ts";
import "./tables.ts";

/** Chat conversations and who takes part in each. */
export const conversations: Family = { name: "conversations", migrations, routes };
