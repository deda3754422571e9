import type { Family } from "../http/app.ts";
import { migrations } from "./migrations.ts";
import { routes } from "./routes.ts";
import "./tables.ts";

/** Time off: a member's own requests, the owner's review with the hand-over of open cards to substitutes. */
export const absences: Family = { name: "absences", migrations, routes };
