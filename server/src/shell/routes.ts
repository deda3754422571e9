import type { FastifyInstance } from "fastify";
import type { ServerContext } from "../context.ts";
import { authenticate } from "../http/authenticate.ts";
import { badRequest, forbidden } from "../http/errors.ts";
import { WorkspaceStore } from "../workspaces/workspaces.ts";
import { authorise } from "../workspaces/permissions.ts";
import { parseReview } from "./requests.ts";
import { REVIEW_AFTER_MS, ShellStore } from "./shellStore.ts";

const NOT_A_MEMBER = "Você não faz parte deste workspace.";

/** What the app shell loads around every page: emergency state, review prompt, badges and the pre-warmed lists. */
export function registerShellRoutes(app: FastifyInstance, ctx: ServerContext): void {
  const store = new ShellStore(ctx.db);
  const workspaces = new WorkspaceStore(ctx.db);

  app.get("/emergency/me", async (request) => {
    const caller = authenticate(ctx, request);
    return store.emergencyOf(caller.userId);
  });

  app.post("/emergency/:userId/clear", async (request) => {
    const caller = authenticate(ctx, request);
    const { userId } = request.params as { userId: string };
    // The id comes from the address: only the user or one of their managers may lift it.
    if (!store.mayClearEmergencyOf(caller.userId, userId)) throw forbidden("Você não pode liberar o acesso desta pessoa.");
    store.setEmergency(userId, "ACTIVE", ctx.now());
    return store.emergencyOf(userId);
  });

  app.get("/me/review/prompt", async (request) => {
    const caller = authenticate(ctx, request);
    const { workspaceId } = request.query as { workspaceId?: unknown };
    if (typeof workspaceId !== "string" || workspaceId === "") throw badRequest("workspaceId é obrigatório.");
    const membership = store.membership(workspaceId, caller.userId);
    if (!membership) throw forbidden(NOT_A_MEMBER);
    const shouldPrompt = ctx.now() - membership.since >= REVIEW_AFTER_MS && !store.hasReviewed(workspaceId, caller.userId);
    return { shouldPrompt, workspaceName: membership.workspaceName, suggestedRole: membership.functionLabel ?? "" };
  });

  app.post("/me/review", async (request) => {
    const caller = authenticate(ctx, request);
    const review = parseReview(request.body);
    if (!store.membership(review.workspaceId, caller.userId)) throw forbidden(NOT_A_MEMBER);
    store.addReview(caller.userId, review, ctx.now());
    return { ok: true };
  });

  app.get("/me/inbox/unread-count", async (request) => {
    const caller = authenticate(ctx, request);
    return { unread: store.unreadInbox(caller.userId) };
  });

  app.get("/conversations", async (request) => {
    const caller = authenticate(ctx, request);
    return store.conversationsOf(caller.userId);
  });

  app.get("/workspaces/:id/clients", async (request) => {
    const caller = authenticate(ctx, request);
    const { id } = request.params as { id: string };
    authorise(workspaces.roleOf(id, caller.userId), "read");
    return store.clientsOf(id);
  });

  app.get("/workspaces/:id/tasks", async (request) => {
    const caller = authenticate(ctx, request);
    const { id } = request.params as { id: string };
    authorise(workspaces.roleOf(id, caller.userId), "read");
    return store.tasksOf(id);
  });
}
