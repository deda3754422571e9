import type { ServerContext } from "../context.ts";
import type { App } from "../http/app.ts";
import { HttpError, notFound } from "../http/errors.ts";
import { routeLimit } from "../http/rateLimits.ts";
import { OK, WorkspaceParams } from "../http/schemas.ts";
import { AccessRequestStore, type Decision } from "./accessRequests.ts";
import { authorise } from "./permissions.ts";
import { RequestParams, SlugParams } from "./schemas.ts";
import { WorkspaceStore } from "./store.ts";

/** Asking to join a workspace from its no-access screen, and the owner's answer. */
export function registerAccessRequestRoutes(app: App, ctx: ServerContext): void {
  const workspaces = new WorkspaceStore(ctx.db);
  const requests = new AccessRequestStore(ctx.db);

  // The answer is the same whether or not the address names a workspace, so addresses cannot be probed.
  app.post(
    "/workspaces/by-slug/:slug/access-request",
    { schema: { params: SlugParams }, config: routeLimit(ctx.rateLimits.accessRequest) },
    async (request) => {
      const workspace = await workspaces.bySlug(request.params.slug);
      if (!workspace) return OK;
      const userId = request.caller.userId;
      if (await workspaces.roleOf(workspace.id, userId)) throw new HttpError(409, "Você já faz parte deste workspace.");
      const now = ctx.now();
      const deniedAt = await requests.lastDenialAt(workspace.id, userId);
      if (deniedAt !== undefined && now - deniedAt < ctx.rateLimits.accessRequestCooldownMs) {
        throw new HttpError(429, "Seu pedido de acesso foi recusado há pouco. Tente novamente mais tarde.");
      }
      await requests.request(workspace.id, userId, now);
      return OK;
    },
  );

  app.get("/workspaces/:id/access-requests", { schema: { params: WorkspaceParams } }, async (request) => {
    const { id } = request.params;
    authorise(await workspaces.roleOf(id, request.caller.userId), "decideAccess");
    return requests.pending(id);
  });

  async function decide(id: string, requestId: string, deciderId: string, decision: Decision) {
    authorise(await workspaces.roleOf(id, deciderId), "decideAccess");
    await ctx.db.transaction().execute(async (trx) => {
      const store = new WorkspaceStore(trx);
      const pending = new AccessRequestStore(trx);
      const requester = await pending.pendingRequester(id, requestId);
      if (!requester) throw notFound("Pedido de acesso não encontrado ou já decidido.");
      const now = ctx.now();
      if (decision === "APPROVED" && !(await store.roleOf(id, requester))) await store.addMember(id, requester, "MEMBER", null, now);
      await pending.decide(requestId, decision, deciderId, now);
    });
    return OK;
  }

  app.post("/workspaces/:id/access-requests/:requestId/approve", { schema: { params: RequestParams } }, async (request) =>
    decide(request.params.id, request.params.requestId, request.caller.userId, "APPROVED"),
  );
  app.post("/workspaces/:id/access-requests/:requestId/deny", { schema: { params: RequestParams } }, async (request) =>
    decide(request.params.id, request.params.requestId, request.caller.userId, "DENIED"),
  );
}
