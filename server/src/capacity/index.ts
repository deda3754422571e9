import type { Family } from "../http/app.ts";
import { migrations } from "./migrations.ts";
import { routes } from "./routes.ts";
import { seed } from "./seed.ts";
import "./tables.ts";

/** The service catalogue (categories, services, base hours), the studio status and the taxonomy of labels. */
export const capacity: Family = { name: "capacity", migrations, seed, routes };
