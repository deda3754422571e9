import type { Family } from "../http/app.ts";
import { migrations } from "./migrations.ts";
import { routes } from "./routes.ts";
import { seed } from "./seed.ts";
import "./tables.ts";

/** A workspace's stored files: presigned uploads and downloads, quotas, the trash, plans and its own bucket. */
export const storage: Family = { name: "storage", migrations, seed, routes };
