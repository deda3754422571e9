import type { ServerContext } from "../context.ts";
import type { App } from "../http/app.ts";
import { badRequest, notFound } from "../http/errors.ts";
import { OK, WorkspaceParams } from "../http/schemas.ts";
import { roleOf } from "../workspaces/store.ts";
import { authorise } from "./permissions.ts";
import {
  CreatePageBody,
  DOCUMENT_MAX_CHARS,
  DOCUMENT_TOO_LARGE,
  PAGE_BODY_LIMIT,
  PageChangesBody,
  PageParams,
  SETTINGS_MAX_CHARS,
  SETTINGS_TOO_LARGE,
} from "./schemas.ts";
import { subtreeOf, WikiStore, type PageChanges } from "./store.ts";

const PAGE_NOT_FOUND = "Página não encontrada.";
const PARENT_NOT_FOUND = "A página-mãe não existe neste workspace.";
const MOVE_INTO_ITSELF = "Uma página não pode ficar dentro dela mesma nem de uma subpágina sua.";

function checkSizes(changes: { settings?: unknown; content?: unknown; canonicalContent?: unknown }): void {
  if (changes.settings != null && JSON.stringify(changes.settings).length > SETTINGS_MAX_CHARS) throw badRequest(SETTINGS_TOO_LARGE);
  for (const document of [changes.content, changes.canonicalContent]) {
    if (document != null && JSON.stringify(document).length > DOCUMENT_MAX_CHARS) throw badRequest(DOCUMENT_TOO_LARGE);
  }
}

// Every route here is guarded: request.caller is the signed-in user (see http/guard.ts).
export function routes(app: App, ctx: ServerContext): void {
  const pages = new WikiStore(ctx.db);

  app.get("/workspaces/:id/wiki", { schema: { params: WorkspaceParams } }, async (request) => {
    const { id } = request.params;
    authorise(await roleOf(ctx.db, id, request.caller.userId), "list");
    return pages.ofWorkspace(id);
  });

  app.post("/workspaces/:id/wiki", { bodyLimit: PAGE_BODY_LIMIT, schema: { params: WorkspaceParams, body: CreatePageBody } }, async (request) => {
    const { id } = request.params;
    authorise(await roleOf(ctx.db, id, request.caller.userId), "create");
    const { title, parentId = null, settings = null } = request.body;
    checkSizes({ settings });
    const pageId = await ctx.db.transaction().execute(async (trx) => {
      const store = new WikiStore(trx);
      if (parentId !== null && !(await store.byId(id, parentId))) throw badRequest(PARENT_NOT_FOUND);
      const sortOrder = await store.nextSortOrder(id, parentId);
      return store.create({ workspaceId: id, parentId, title, settings, createdBy: request.caller.userId, sortOrder, now: ctx.now() });
    });
    return (await pages.byId(id, pageId))!;
  });

  app.patch(
    "/workspaces/:id/wiki/:pageId",
    { bodyLimit: PAGE_BODY_LIMIT, schema: { params: PageParams, body: PageChangesBody } },
    async (request) => {
      const { id, pageId } = request.params;
      authorise(await roleOf(ctx.db, id, request.caller.userId), "update");
      const changes: PageChanges = request.body;
      checkSizes(changes);
      await ctx.db.transaction().execute(async (trx) => {
        const store = new WikiStore(trx);
        if (!(await store.byId(id, pageId))) throw notFound(PAGE_NOT_FOUND);
        if (changes.parentId !== undefined && changes.parentId !== null) {
          if (!(await store.byId(id, changes.parentId))) throw badRequest(PARENT_NOT_FOUND);
          if (subtreeOf(await store.links(id), pageId).includes(changes.parentId)) throw badRequest(MOVE_INTO_ITSELF);
        }
        await store.update(id, pageId, changes, ctx.now());
      });
      return (await pages.byId(id, pageId))!;
    },
  );

  app.delete("/workspaces/:id/wiki/:pageId", { schema: { params: PageParams } }, async (request) => {
    const { id, pageId } = request.params;
    authorise(await roleOf(ctx.db, id, request.caller.userId), "delete");
    await ctx.db.transaction().execute(async (trx) => {
      const store = new WikiStore(trx);
      if (!(await store.byId(id, pageId))) throw notFound(PAGE_NOT_FOUND);
      // The page goes with its whole subtree; no orphan is left to surface as a root later.
      await store.deleteMany(id, subtreeOf(await store.links(id), pageId));
    });
    return OK;
  });
}
