import type { ServerContext } from "../context.ts";
import type { App } from "../http/app.ts";
import { badRequest, forbidden, unauthorized } from "../http/errors.ts";
import { routeLimit } from "../http/rateLimits.ts";
import { WorkspaceParams } from "../http/schemas.ts";
import { UserStore } from "../users/store.ts";
import { authorise } from "../workspaces/permissions.ts";
import { WorkspaceStore } from "../workspaces/store.ts";
import { AcceptBody, InviteBody, TokenParams } from "./schemas.ts";
import { InviteStore, inviteFunctions } from "./store.ts";

const INVALID_INVITE = "Convite inválido, expirado ou já utilizado.";

export function routes(app: App, ctx: ServerContext): void {
  const invites = new InviteStore(ctx.db);
  const users = new UserStore(ctx.db);
  const workspaces = new WorkspaceStore(ctx.db);

  // Read before sign-in by the login page: public (see PUBLIC_ROUTES).
  app.get("/invites/:token", { schema: { params: TokenParams }, config: routeLimit(ctx.rateLimits.inviteLookup) }, async (request) => {
    const invite = await invites.usable(request.params.token, ctx.now());
    if (!invite) return { valid: false };
    return {
      valid: true,
      ...(invite.email ? { email: invite.email } : {}),
      workspaceName: invite.workspace_name,
      role: invite.role,
      functions: inviteFunctions(invite),
    };
  });

  app.post("/workspaces/:id/invite", { schema: { params: WorkspaceParams, body: InviteBody } }, async (request) => {
    const { id } = request.params;
    authorise(await workspaces.roleOf(id, request.caller.userId), "invite");
    const email = request.body.email?.trim() || null;
    return { token: await invites.create({ workspaceId: id, role: request.body.role, email }, ctx.now()) };
  });

  app.post("/invites/accept", { schema: { body: AcceptBody } }, async (request) => {
    const { token } = request.body;
    const functionLabel = request.body.functionLabel || null;
    const now = ctx.now();
    const invite = await invites.usable(token, now);
    if (!invite) throw badRequest(INVALID_INVITE);
    const user = await users.byId(request.caller.userId);
    if (!user) throw unauthorized();
    if (invite.email && invite.email.toLowerCase() !== user.email.toLowerCase()) {
      throw forbidden("Este convite foi feito para outro e-mail.");
    }
    const functions = inviteFunctions(invite);
    if (functionLabel && functions.length > 0 && !functions.includes(functionLabel)) {
      throw badRequest("Escolha uma das funções do convite.");
    }
    // Someone already in the workspace keeps the role they have; the invite stays usable for its addressee.
    if (await workspaces.roleOf(invite.workspace_id, user.id)) return { workspaceId: invite.workspace_id };

    await ctx.db.transaction().execute(async (trx) => {
      if (!(await new InviteStore(trx).markAccepted(invite.token_hash, user.id, now))) throw badRequest(INVALID_INVITE);
      await new WorkspaceStore(trx).addMember(invite.workspace_id, user.id, invite.role, functionLabel, now);
    });
    return { workspaceId: invite.workspace_id };
  });
}
