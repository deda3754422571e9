import type { Family } from "../http/app.ts";
import { migrations } from "./migrations.ts";
import { routes } from "./routes.ts";
import "./tables.ts";

/** The app shell's own records: emergency state and the review prompt (its first migration made the inbox table). */
export const shell: Family = { name: "shell", migrations, routes };
