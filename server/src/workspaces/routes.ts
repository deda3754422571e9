import type { ServerContext } from "../context.ts";
import type { App } from "../http/app.ts";
import { registerAccessRequestRoutes } from "./accessRequestRoutes.ts";
import { registerMemberRoutes } from "./memberRoutes.ts";
import { registerWorkspaceRecordRoutes } from "./workspaceRoutes.ts";

export function routes(app: App, ctx: ServerContext): void {
  registerWorkspaceRecordRoutes(app, ctx);
  registerMemberRoutes(app, ctx);
  registerAccessRequestRoutes(app, ctx);
}
