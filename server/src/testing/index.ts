import type { Family } from "../http/app.ts";
import { routes } from "./routes.ts";

/** Test-only controls under TEST_PREFIX; nothing is registered unless the server starts with them on. */
export const testing: Family = { name: "testing", migrations: [], routes };
