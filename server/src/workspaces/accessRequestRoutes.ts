import type { FastifyInstance, FastifyRequest } from "fastify";
import type { ServerContext } from "../context.ts";
import { authenticate } from "../http/authenticate.ts";
import { HttpError, notFound } from "../http/errors.ts";
import { AccessRequestStore, type Decision } from "./accessRequests.ts";
import { authorise } from "./permissions.ts";
import type { WorkspaceStore } from "./workspaces.ts";

/** Asking to join a workspace from its no-access screen, and the owner's answer. */
export function registerAccessRequestRoutes(app: FastifyInstance, ctx: ServerContext, workspaces: WorkspaceStore): void {
  const requests = new AccessRequestStore(ctx.db);

  app.post("/workspaces/by-slug/:slug/access-request", async (request) => {
    const caller = authenticate(ctx, request);
    const { slug } = request.params as { slug: string };
    const workspace = workspaces.bySlug(slug);
    if (!workspace) throw notFound("Workspace não encontrado.");
    if (workspaces.roleOf(workspace.id, caller.userId)) throw new HttpError(409, "Você já faz parte deste workspace.");
    requests.request(workspace.id, caller.userId, ctx.now());
    return { ok: true };
  });

  app.get("/workspaces/:id/access-requests", async (request) => {
    const caller = authenticate(ctx, request);
    const { id } = request.params as { id: string };
    authorise(workspaces.roleOf(id, caller.userId), "decideAccess");
    return requests.pending(id);
  });

  const decide = (decision: Decision) => async (request: FastifyRequest) => {
    const caller = authenticate(ctx, request);
    const { id, requestId } = request.params as { id: string; requestId: string };
    authorise(workspaces.roleOf(id, caller.userId), "decideAccess");
    const requester = requests.pendingRequester(id, requestId);
    if (!requester) throw notFound("Pedido de acesso não encontrado ou já decidido.");
    ctx.db.transaction(() => {
      const now = ctx.now();
      if (decision === "APPROVED" && !workspaces.roleOf(id, requester)) workspaces.addMember(id, requester, "MEMBER", null, now);
      requests.decide(requestId, decision, caller.userId, now);
    })();
    return { ok: true };
  };

  app.post("/workspaces/:id/access-requests/:requestId/approve", decide("APPROVED"));
  app.post("/workspaces/:id/access-requests/:requestId/deny", decide("DENIED"));
}
