import type { Family } from "../http/app.ts";
import { routes } from "./routes.ts";

/** The desktop program's update manifest and installers. */
export const desktop: Family = { name: "desktop", migrations: [], routes };
