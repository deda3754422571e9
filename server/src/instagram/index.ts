import type { Family } from "../http/app.ts";
import { routes } from "./routes.ts";
import { seed } from "./seed.ts";

/** Clients' Instagram reports, answered by a recorded stand-in (no Instagram account is reached). */
export const instagram: Family = { name: "instagram", migrations: [], seed, routes: (app, ctx) => routes(app, ctx) };
