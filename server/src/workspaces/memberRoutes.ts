import type { FastifyInstance } from "fastify";
import type { ServerContext } from "../context.ts";
import { authenticate } from "../http/authenticate.ts";
import { badRequest, notFound } from "../http/errors.ts";
import { authorise } from "./permissions.ts";
import { parseMemberChanges } from "./requests.ts";
import type { WorkspaceStore } from "./workspaces.ts";

/** A workspace's members: the list, and who may open disputes in the company's name. */
export function registerMemberRoutes(app: FastifyInstance, ctx: ServerContext, workspaces: WorkspaceStore): void {
  app.get("/workspaces/:id/members", async (request) => {
    const caller = authenticate(ctx, request);
    const { id } = request.params as { id: string };
    authorise(workspaces.roleOf(id, caller.userId), "read");
    return workspaces.members(id);
  });

  app.patch("/workspaces/:id/members/:memberId", async (request) => {
    const caller = authenticate(ctx, request);
    const { id, memberId } = request.params as { id: string; memberId: string };
    authorise(workspaces.roleOf(id, caller.userId), "manageMembers");
    const { canConfirmDisputes } = parseMemberChanges(request.body);
    const target = workspaces.member(id, memberId);
    if (!target) throw notFound("Membro não encontrado neste workspace.");
    if (target.role === "OWNER") throw badRequest("O dono sempre pode abrir disputa em nome da empresa.");
    workspaces.setCanConfirmDisputes(id, memberId, canConfirmDisputes);
    return workspaces.member(id, memberId);
  });
}
