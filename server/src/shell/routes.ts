import type { ServerContext } from "../context.ts";
import type { App } from "../http/app.ts";
import { forbidden, notFound } from "../http/errors.ts";
import { TEST_PREFIX } from "../testing/prefix.ts";
import { UserStore } from "../users/store.ts";
import { NOT_A_MEMBER } from "../workspaces/permissions.ts";
import { EmergencyControlBody, PromptQuery, ReviewBody, UserParams } from "./schemas.ts";
import { REVIEW_AFTER_MS, ShellStore } from "./store.ts";

/** What the app shell loads around every page: emergency state and review prompt (the inbox badge is the inbox family's). */
export function routes(app: App, ctx: ServerContext): void {
  const store = new ShellStore(ctx.db);

  app.get("/emergency/me", async (request) => store.emergencyOf(request.caller.userId));

  app.post("/emergency/:userId/clear", { schema: { params: UserParams } }, async (request) => {
    const { userId } = request.params;
    // The id comes from the address: only the user or one of their managers may lift it.
    if (!(await store.mayClearEmergencyOf(request.caller.userId, userId))) throw forbidden("Você não pode liberar o acesso desta pessoa.");
    await store.setEmergency(userId, "ACTIVE", ctx.now());
    return store.emergencyOf(userId);
  });

  app.get("/me/review/prompt", { schema: { querystring: PromptQuery } }, async (request) => {
    const { workspaceId } = request.query;
    const membership = await store.membership(workspaceId, request.caller.userId);
    if (!membership) throw forbidden(NOT_A_MEMBER);
    const shouldPrompt = ctx.now() - membership.since >= REVIEW_AFTER_MS && !(await store.hasReviewed(workspaceId, request.caller.userId));
    return { shouldPrompt, workspaceName: membership.workspaceName, suggestedRole: membership.functionLabel ?? "" };
  });

  app.post("/me/review", { schema: { body: ReviewBody } }, async (request) => {
    const { workspaceId, stars } = request.body;
    const { comment } = request.body;
    const role = request.body.role ?? "";
    if (!(await store.membership(workspaceId, request.caller.userId))) throw forbidden(NOT_A_MEMBER);
    await store.saveReview(request.caller.userId, { workspaceId, stars, comment, role }, ctx.now());
    return { ok: true };
  });

  if (ctx.testControls) registerTestControls(app, ctx, store);
}

/** Test-only control for the shell's banner (public, and registered only with test controls on). */
function registerTestControls(app: App, ctx: ServerContext, store: ShellStore): void {
  const users = new UserStore(ctx.db);
  const userIdByEmail = async (email: string) => {
    const user = await users.byEmail(email);
    if (!user) throw notFound("Usuário não encontrado.");
    return user.id;
  };

  app.post(`${TEST_PREFIX}/emergency`, { schema: { body: EmergencyControlBody } }, async (request) => {
    await store.setEmergency(await userIdByEmail(request.body.email), request.body.status, ctx.now());
    return { ok: true };
  });
}
