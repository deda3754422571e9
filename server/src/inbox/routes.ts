import type { ServerContext } from "../context.ts";
import type { App } from "../http/app.ts";
import { notFound } from "../http/errors.ts";
import { OK } from "../http/schemas.ts";
import { TEST_PREFIX } from "../testing/prefix.ts";
import { UserStore } from "../users/store.ts";
import { CATALOG } from "./catalog.ts";
import { ItemControlBody, ItemParams, ListQuery, PrefsBody, UnreadControlBody } from "./schemas.ts";
import { InboxStore, setUnreadInbox } from "./store.ts";

const NO_ITEM = "Notificação não encontrada.";

/** The caller's own inbox and notification preferences; task events become items here. */
export function routes(app: App, ctx: ServerContext): void {
  const store = new InboxStore(ctx.db);

  ctx.events.on((event) => store.addFromTaskEvent(event, ctx.now()));

  app.get("/me/inbox", { schema: { querystring: ListQuery } }, async (request) => store.list(request.caller.userId, request.query.archived === "1"));

  app.get("/me/inbox/unread-count", async (request) => ({ unread: await store.unread(request.caller.userId) }));

  app.post("/me/inbox/read-all", async (request) => {
    await store.markAllRead(request.caller.userId, ctx.now());
    return OK;
  });

  // Another user's item answers like a missing one.
  app.post("/me/inbox/:id/read", { schema: { params: ItemParams } }, async (request) => {
    if (!(await store.markRead(request.caller.userId, request.params.id, ctx.now()))) throw notFound(NO_ITEM);
    return OK;
  });

  app.post("/me/inbox/:id/archive", { schema: { params: ItemParams } }, async (request) => {
    if (!(await store.archive(request.caller.userId, request.params.id, ctx.now()))) throw notFound(NO_ITEM);
    return OK;
  });

  app.get("/me/notification-settings", async (request) => ({ catalog: CATALOG, prefs: await store.prefs(request.caller.userId) }));

  app.put("/me/notification-settings", { schema: { body: PrefsBody } }, async (request) => ({
    prefs: await store.savePrefs(request.caller.userId, request.body.prefs, ctx.now()),
  }));

  if (ctx.testControls) registerTestControls(app, ctx, store);
}

/** Test-only controls that fill a user's inbox (public, and registered only with test controls on). */
function registerTestControls(app: App, ctx: ServerContext, store: InboxStore): void {
  const users = new UserStore(ctx.db);
  const userIdByEmail = async (email: string) => {
    const user = await users.byEmail(email);
    if (!user) throw notFound("Usuário não encontrado.");
    return user.id;
  };

  app.post(`${TEST_PREFIX}/inbox-unread`, { schema: { body: UnreadControlBody } }, async (request) => {
    await setUnreadInbox(ctx.db, await userIdByEmail(request.body.email), request.body.count, ctx.now());
    return OK;
  });

  app.post(`${TEST_PREFIX}/inbox-item`, { schema: { body: ItemControlBody } }, async (request) => {
    const { email, body, title, type, workspaceId, ctaUrl } = request.body;
    const [id] = await store.add([{ userId: await userIdByEmail(email), type: type ?? "system.notice", body, title, workspaceId, ctaUrl }], ctx.now());
    return { id };
  });
}
