import type { Family } from "../http/app.ts";
import { migrations } from "./migrations.ts";
import { routes } from "./routes.ts";
import { seed } from "./seed.ts";
import "./tables.ts";

/** Invite links to a workspace: read before sign-in, issued by managers, accepted once. */
export const invites: Family = { name: "invites", migrations, seed, routes };
