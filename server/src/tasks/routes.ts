import type { ServerContext } from "../context.ts";
import type { App } from "../http/app.ts";
import { WorkspaceParams } from "../http/schemas.ts";
import { roleOf } from "../workspaces/store.ts";
import { authorise } from "./permissions.ts";
import { TaskStore } from "./store.ts";

// Every route here is guarded: request.caller is the signed-in user (see http/guard.ts).
export function routes(app: App, ctx: ServerContext): void {
  const tasks = new TaskStore(ctx.db);

  app.get("/workspaces/:id/tasks", { schema: { params: WorkspaceParams } }, async (request) => {
    const { id } = request.params;
    authorise(await roleOf(ctx.db, id, request.caller.userId), "list");
    return tasks.ofWorkspace(id);
  });
}
