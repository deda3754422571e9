import type { FastifyInstance } from "fastify";
import type { ServerContext } from "../context.ts";
import { registerAccessRequestRoutes } from "./accessRequestRoutes.ts";
import { registerMemberRoutes } from "./memberRoutes.ts";
import { registerWorkspaceRecordRoutes } from "./workspaceRoutes.ts";
import { WorkspaceStore } from "./workspaces.ts";

export function registerWorkspaceRoutes(app: FastifyInstance, ctx: ServerContext): void {
  const workspaces = new WorkspaceStore(ctx.db);
  registerWorkspaceRecordRoutes(app, ctx, workspaces);
  registerMemberRoutes(app, ctx, workspaces);
  registerAccessRequestRoutes(app, ctx, workspaces);
}
