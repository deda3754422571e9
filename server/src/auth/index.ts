import type { Family } from "../http/app.ts";
import { migrations } from "./migrations.ts";
import { routes } from "./routes.ts";
import "./tables.ts";

/** Sign-in with password and e-mail code, remembered devices, sign-out. */
export const auth: Family = { name: "auth", migrations, routes };
