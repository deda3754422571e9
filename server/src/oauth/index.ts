import type { Family } from "../http/app.ts";
import { routes } from "./routes.ts";

/** Social sign-in (and its development stand-in on this machine). */
export const oauth: Family = { name: "oauth", migrations: [], routes };
