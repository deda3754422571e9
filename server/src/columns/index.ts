import type { Family } from "../http/app.ts";
import { migrations } from "./migrations.ts";
import { routes } from "./routes.ts";
import "./tables.ts";

/** A workspace's board columns (the seven standard ones and custom "cstm_" ones) and the column of each automatic move. */
export const columns: Family = { name: "columns", migrations, routes };
