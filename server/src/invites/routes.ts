import type { FastifyInstance } from "fastify";
import type { ServerContext } from "../context.ts";
import { authenticate } from "../http/authenticate.ts";
import { badRequest, forbidden, unauthorized } from "../http/errors.ts";
import { bodyObject, Problems } from "../http/validate.ts";
import { UserStore } from "../users/users.ts";
import { WorkspaceStore } from "../workspaces/workspaces.ts";
import { authorise } from "../workspaces/permissions.ts";
import { InviteStore, inviteFunctions } from "./invites.ts";

const INVALID_INVITE = "Convite inválido, expirado ou já utilizado.";
// The roles an invite may give; ownership is never handed out by a link.
const INVITABLE_ROLES = ["MEMBER", "DESIGNER", "PUBLICITARIO", "ADMIN"];
const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

function parseInviteRequest(body: unknown): { role: string; email: string | null } {
  const fields = bodyObject(body);
  const problems = new Problems();
  const role = fields.role;
  if (typeof role !== "string" || !INVITABLE_ROLES.includes(role)) problems.add("role deve ser MEMBER, DESIGNER, PUBLICITARIO ou ADMIN.");
  const email = problems.text(fields, "email", { max: 254 })?.trim();
  if (email && !EMAIL.test(email)) problems.add("email tem um formato inválido.");
  problems.throwIfAny();
  return { role: role as string, email: email || null };
}

export function registerInviteRoutes(app: FastifyInstance, ctx: ServerContext): void {
  const invites = new InviteStore(ctx.db);
  const users = new UserStore(ctx.db);
  const workspaces = new WorkspaceStore(ctx.db);

  // Read before sign-in by the login page, so it answers without a credential.
  app.get("/invites/:token", async (request) => {
    const { token } = request.params as { token: string };
    const invite = invites.usable(token, ctx.now());
    if (!invite) return { valid: false };
    return {
      valid: true,
      ...(invite.email ? { email: invite.email } : {}),
      workspaceName: invite.workspace_name,
      role: invite.role,
      functions: inviteFunctions(invite),
    };
  });

  app.post("/workspaces/:id/invite", async (request) => {
    const caller = authenticate(ctx, request);
    const { id } = request.params as { id: string };
    authorise(workspaces.roleOf(id, caller.userId), "invite");
    const { role, email } = parseInviteRequest(request.body);
    return { token: invites.create({ workspaceId: id, role, email }, ctx.now()) };
  });

  app.post("/invites/accept", async (request) => {
    const caller = authenticate(ctx, request);
    const fields = bodyObject(request.body);
    const problems = new Problems();
    const token = problems.text(fields, "token", { required: true, max: 200 });
    const functionLabel = problems.text(fields, "functionLabel", { max: 80 });
    problems.throwIfAny();

    const now = ctx.now();
    const invite = invites.usable(token!, now);
    if (!invite) throw badRequest(INVALID_INVITE);
    const user = users.byId(caller.userId);
    if (!user) throw unauthorized();
    if (invite.email && invite.email.toLowerCase() !== user.email.toLowerCase()) {
      throw forbidden("Este convite foi feito para outro e-mail.");
    }
    const functions = inviteFunctions(invite);
    if (functionLabel && functions.length > 0 && !functions.includes(functionLabel)) {
      throw badRequest("Escolha uma das funções do convite.");
    }
    // Someone already in the workspace keeps the role they have; the invite stays usable for its addressee.
    if (workspaces.roleOf(invite.workspace_id, user.id)) return { workspaceId: invite.workspace_id };

    ctx.db.transaction(() => {
      if (!invites.markAccepted(invite.token_hash, user.id, now)) throw badRequest(INVALID_INVITE);
      workspaces.addMember(invite.workspace_id, user.id, invite.role, functionLabel ?? null, now);
    })();
    return { workspaceId: invite.workspace_id };
  });
}
