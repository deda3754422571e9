import type { ServerContext } from "../context.ts";
import type { App } from "../http/app.ts";
import { badRequest, notFound } from "../http/errors.ts";
import { WorkspaceParams } from "../http/schemas.ts";
import { lockKey } from "../db/locks.ts";
import { roleOf } from "../workspaces/store.ts";
import { authorise } from "./permissions.ts";
import { ColumnParams, CreateColumnBody, ReorderBody, ROLE_KEYS, RolesBody, UpdateColumnBody, type RoleKey } from "./schemas.ts";
import { ColumnStore, isStandardKey, reordered } from "./store.ts";

// Every route here is guarded: request.caller is the signed-in user (see http/guard.ts).
export function routes(app: App, ctx: ServerContext): void {
  /** Runs `work` on the workspace's board (made with the seven standard columns on first use) in one transaction. */
  async function onBoard<T>(workspaceId: string, work: (columns: ColumnStore) => Promise<T>): Promise<T> {
    return ctx.db.transaction().execute(async (trx) => {
      await lockKey(trx, ctx.dialect, `board:${workspaceId}`);
      const columns = new ColumnStore(trx);
      await columns.ensureStandard(workspaceId, ctx.now());
      return work(columns);
    });
  }

  const answer = async (columns: ColumnStore, workspaceId: string) => ({ columns: await columns.columns(workspaceId), roles: await columns.roles(workspaceId) });

  app.get("/workspaces/:id/board/columns", { schema: { params: WorkspaceParams } }, async (request) => {
    const { id } = request.params;
    authorise(await roleOf(ctx.db, id, request.caller.userId), "read");
    return onBoard(id, (columns) => answer(columns, id));
  });

  app.post("/workspaces/:id/board/columns", { schema: { params: WorkspaceParams, body: CreateColumnBody } }, async (request) => {
    const { id } = request.params;
    authorise(await roleOf(ctx.db, id, request.caller.userId), "manage");
    return onBoard(id, async (columns) => {
      await columns.create(id, request.body.name, request.body.color, ctx.now());
      return { columns: await columns.columns(id) };
    });
  });

  app.patch("/workspaces/:id/board/columns/:dbId", { schema: { params: ColumnParams, body: UpdateColumnBody } }, async (request) => {
    const { id, dbId } = request.params;
    const { name, color } = request.body;
    const role = await roleOf(ctx.db, id, request.caller.userId);
    authorise(role, name === undefined ? "arrange" : "manage");
    return onBoard(id, async (columns) => {
      if (!(await columns.column(id, dbId))) throw notFound("Coluna não encontrada.");
      await columns.update(dbId, { ...(name === undefined ? {} : { name }), ...(color === undefined ? {} : { color }) });
      return answer(columns, id);
    });
  });

  app.delete("/workspaces/:id/board/columns/:dbId", { schema: { params: ColumnParams } }, async (request) => {
    const { id, dbId } = request.params;
    authorise(await roleOf(ctx.db, id, request.caller.userId), "manage");
    return onBoard(id, async (columns) => {
      const column = await columns.column(id, dbId);
      if (!column) throw notFound("Coluna não encontrada.");
      if (isStandardKey(column.key)) throw badRequest("As colunas padrão não podem ser excluídas; oculte-as no quadro.");
      await columns.delete(id, dbId, column.key);
      await columns.returnCards(id, column.key, ctx.now());
      return { columns: await columns.columns(id) };
    });
  });

  app.post("/workspaces/:id/board/columns/reorder", { schema: { params: WorkspaceParams, body: ReorderBody } }, async (request) => {
    const { id } = request.params;
    authorise(await roleOf(ctx.db, id, request.caller.userId), "arrange");
    return onBoard(id, async (columns) => {
      const current = (await columns.columns(id)).map((column) => column.id);
      const { order } = request.body;
      if (new Set(order).size !== order.length || order.some((dbId) => !current.includes(dbId))) {
        throw badRequest("A ordem enviada não corresponde às colunas do quadro. Recarregue e tente de novo.");
      }
      await columns.setPositions(reordered(current, order));
      return answer(columns, id);
    });
  });

  app.put("/workspaces/:id/board/roles", { schema: { params: WorkspaceParams, body: RolesBody } }, async (request) => {
    const { id } = request.params;
    authorise(await roleOf(ctx.db, id, request.caller.userId), "manage");
    return onBoard(id, async (columns) => {
      const keys = new Set((await columns.columns(id)).map((column) => column.key));
      const chosen = ROLE_KEYS.flatMap((role) => (request.body[role] === undefined ? [] : [[role, request.body[role]!] as [RoleKey, string]]));
      for (const [, key] of chosen) if (!keys.has(key)) throw badRequest("Essa coluna não existe neste quadro.");
      for (const [role, key] of chosen) await columns.setRole(id, role, key);
      return answer(columns, id);
    });
  });
}
