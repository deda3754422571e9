import type { ServerContext } from "../context.ts";
import type { App } from "../http/app.ts";
import { OK } from "../http/schemas.ts";
import { clientForCaller } from "../instagram/clientAccess.ts";
import { authorise } from "./permissions.ts";
import { ClientParams, EmptyBody, FeedShareBody, TokenParams } from "./schemas.ts";
import { FeedShareStore } from "./store.ts";

export function routes(app: App, ctx: ServerContext): void {
  const links = new FeedShareStore(ctx.db);

  // One link works at a time: a new one replaces the one before.
  app.post("/clients/:id/feed-share", { schema: { params: ClientParams, body: FeedShareBody } }, async (request) => {
    const { client, role } = await clientForCaller(ctx.db, request.params.id, request.caller.userId);
    authorise(role, "share");
    const passwordHash = request.body.password ? await ctx.passwords.hash(request.body.password) : null;
    const now = ctx.now();
    const feedToken = await ctx.db.transaction().execute(async (trx) => {
      const store = new FeedShareStore(trx);
      await store.disableAll(client.id, now);
      return store.create(
        { clientId: client.id, workspaceId: client.workspace_id, passwordHash, approvalDueAt: request.body.approvalDueAt ?? null, createdBy: request.caller.userId, days: request.body.expiresInDays },
        now,
      );
    });
    return { feedToken };
  });

  app.post("/clients/:id/feed-share/disable", { schema: { params: ClientParams, body: EmptyBody } }, async (request) => {
    const { client, role } = await clientForCaller(ctx.db, request.params.id, request.caller.userId);
    authorise(role, "share");
    await links.disableAll(client.id, ctx.now());
    return OK;
  });

  // Read by the public feed page before it asks for a password: says only whether the link works.
  app.get("/public/feed-share/:token", { schema: { params: TokenParams } }, async (request) => {
    const link = await links.usable(request.params.token, ctx.now());
    if (!link) return { valid: false };
    return { valid: true, clientName: link.client_name, passwordRequired: link.password_hash !== null, approvalDueAt: link.approval_due_at };
  });
}
