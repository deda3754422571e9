import type { Family } from "../http/app.ts";
import { migrations } from "./migrations.ts";
import { routes } from "./routes.ts";
import "./tables.ts";

/** Public links to a client's feed: unguessable tokens kept hashed, one working at a time, can be disabled. */
export const sharelinks: Family = { name: "sharelinks", migrations, routes };
