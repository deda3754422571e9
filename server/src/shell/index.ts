import type { Family } from "../http/app.ts";
import { migrations } from "./migrations.ts";
import { routes } from "./routes.ts";
import "./tables.ts";

/** The app shell's own records: emergency state, the review prompt and the inbox badge. */
export const shell: Family = { name: "shell", migrations, routes };
