import type { ServerContext } from "../context.ts";
import type { App } from "../http/app.ts";
import { badRequest, notFound } from "../http/errors.ts";
import { WorkspaceParams } from "../http/schemas.ts";
import { authorise } from "./permissions.ts";
import { MemberChangesBody, MemberParams } from "./schemas.ts";
import { WorkspaceStore } from "./store.ts";

/** A workspace's members: the list, and who may open disputes in the company's name. */
export function registerMemberRoutes(app: App, ctx: ServerContext): void {
  const workspaces = new WorkspaceStore(ctx.db);

  app.get("/workspaces/:id/members", { schema: { params: WorkspaceParams } }, async (request) => {
    const { id } = request.params;
    authorise(await workspaces.roleOf(id, request.caller.userId), "read");
    return workspaces.members(id);
  });

  app.patch("/workspaces/:id/members/:memberId", { schema: { params: MemberParams, body: MemberChangesBody } }, async (request) => {
    const { id, memberId } = request.params;
    authorise(await workspaces.roleOf(id, request.caller.userId), "manageMembers");
    const target = await workspaces.member(id, memberId);
    if (!target) throw notFound("Membro não encontrado neste workspace.");
    if (target.role === "OWNER") throw badRequest("O dono sempre pode abrir disputa em nome da empresa.");
    await workspaces.setCanConfirmDisputes(id, memberId, request.body.canConfirmDisputes);
    return workspaces.member(id, memberId);
  });
}
