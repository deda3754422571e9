import type { ServerContext } from "../context.ts";
import { absentMembers } from "../absences/store.ts";
import type { App } from "../http/app.ts";
import { badRequest, notFound } from "../http/errors.ts";
import { OK, WorkspaceParams } from "../http/schemas.ts";
import { roleOf } from "../workspaces/store.ts";
import { authorise } from "./permissions.ts";
import { CategoryBody, CategoryChanges, ItemParams, ServiceBody, ServiceChanges, StatusQuery, TaxonomyBody, TaxonomyQuery } from "./schemas.ts";
import { inQueue, studioStatus, taskHours } from "./status.ts";
import { CapacityStore } from "./store.ts";

const FIXED_NAME = "Este item é fixo: o nome não pode ser alterado.";
const FIXED_DELETE = "Este item é fixo e não pode ser excluído.";

function parseMeta(text: string): Record<string, unknown> {
  try {
    const value: unknown = JSON.parse(text);
    return value !== null && typeof value === "object" ? (value as Record<string, unknown>) : {};
  } catch {
    return {};
  }
}

export function routes(app: App, ctx: ServerContext): void {
  const store = new CapacityStore(ctx.db);
  const role = async (workspaceId: string, userId: string) => roleOf(ctx.db, workspaceId, userId);

  app.get("/workspaces/:id/capacity/categories", { schema: { params: WorkspaceParams } }, async (request) => {
    authorise(await role(request.params.id, request.caller.userId), "read");
    return { categories: await store.categories(request.params.id) };
  });

  app.post("/workspaces/:id/capacity/categories", { schema: { params: WorkspaceParams, body: CategoryBody } }, async (request) => {
    authorise(await role(request.params.id, request.caller.userId), "manage");
    return store.createCategory(request.params.id, request.body.name, ctx.now());
  });

  app.patch("/workspaces/:id/capacity/categories/:item", { schema: { params: ItemParams, body: CategoryChanges } }, async (request) => {
    const { id, item } = request.params;
    authorise(await role(id, request.caller.userId), "manage");
    const category = await store.category(id, item);
    if (!category) throw notFound("Categoria não encontrada.");
    if (request.body.name !== undefined && category.is_system === 1 && request.body.name !== category.name) throw badRequest(FIXED_NAME);
    await store.updateCategory(item, request.body);
    return OK;
  });

  app.delete("/workspaces/:id/capacity/categories/:item", { schema: { params: ItemParams } }, async (request) => {
    const { id, item } = request.params;
    authorise(await role(id, request.caller.userId), "manage");
    const category = await store.category(id, item);
    if (!category) throw notFound("Categoria não encontrada.");
    if (category.is_system === 1) throw badRequest(FIXED_DELETE);
    await ctx.db.transaction().execute((trx) => new CapacityStore(trx).deleteCategory(item));
    return OK;
  });

  app.post("/workspaces/:id/capacity/matrix", { schema: { params: WorkspaceParams, body: ServiceBody } }, async (request) => {
    const { id } = request.params;
    authorise(await role(id, request.caller.userId), "manage");
    if (!(await store.category(id, request.body.categoryId))) throw notFound("Categoria não encontrada.");
    return store.createService(id, request.body.categoryId, request.body.name, request.body.baseHours, ctx.now());
  });

  app.patch("/workspaces/:id/capacity/matrix/:item", { schema: { params: ItemParams, body: ServiceChanges } }, async (request) => {
    const { id, item } = request.params;
    authorise(await role(id, request.caller.userId), "manage");
    const service = await store.service(id, item);
    if (!service) throw notFound("Serviço não encontrado.");
    if (request.body.name !== undefined && service.is_system === 1 && request.body.name !== service.name) throw badRequest(FIXED_NAME);
    await store.updateService(item, request.body);
    return OK;
  });

  app.delete("/workspaces/:id/capacity/matrix/:item", { schema: { params: ItemParams } }, async (request) => {
    const { id, item } = request.params;
    authorise(await role(id, request.caller.userId), "manage");
    const service = await store.service(id, item);
    if (!service) throw notFound("Serviço não encontrado.");
    if (service.is_system === 1) throw badRequest(FIXED_DELETE);
    await store.deleteService(item);
    return OK;
  });

  app.get("/workspaces/:id/capacity/status", { schema: { params: WorkspaceParams, querystring: StatusQuery } }, async (request) => {
    const { id } = request.params;
    authorise(await role(id, request.caller.userId), "read");
    const now = ctx.now();
    const [hoursByName, taskRows, members, absent] = await Promise.all([
      store.hoursByName(id),
      ctx.db.selectFrom("tasks").select(["status", "meta_json"]).where("workspace_id", "=", id).execute(),
      ctx.db.selectFrom("memberships").select((eb) => eb.fn.countAll().as("n")).where("workspace_id", "=", id).executeTakeFirst(),
      absentMembers(ctx.db, id, now),
    ]);
    const queue = taskRows.map((row) => ({ status: row.status, meta: parseMeta(row.meta_json) })).filter(inQueue);
    const backlogHours = queue.reduce((sum, task) => sum + taskHours(task.meta.format, hoursByName), 0) + Number(request.query.baseHours ?? 0);
    return studioStatus({ queueCount: queue.length, backlogHours, members: Number(members?.n ?? 0), absent });
  });

  app.get("/workspaces/:id/taxonomy", { schema: { params: WorkspaceParams, querystring: TaxonomyQuery } }, async (request) => {
    authorise(await role(request.params.id, request.caller.userId), "read");
    return { tags: await store.labels(request.params.id, request.query.kind) };
  });

  app.post("/workspaces/:id/taxonomy", { schema: { params: WorkspaceParams, body: TaxonomyBody } }, async (request) => {
    authorise(await role(request.params.id, request.caller.userId), "manage");
    return store.addLabel(request.params.id, request.body.kind, request.body.label, ctx.now());
  });

  app.delete("/workspaces/:id/taxonomy/:item", { schema: { params: ItemParams } }, async (request) => {
    const { id, item } = request.params;
    authorise(await role(id, request.caller.userId), "manage");
    if (!(await store.deleteLabel(id, item))) throw notFound("Rótulo não encontrado.");
    return OK;
  });
}
