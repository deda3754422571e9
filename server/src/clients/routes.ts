import type { ServerContext } from "../context.ts";
import type { App } from "../http/app.ts";
import { WorkspaceParams } from "../http/schemas.ts";
import { roleOf } from "../workspaces/store.ts";
import { authorise } from "./permissions.ts";
import { ClientStore } from "./store.ts";

export function routes(app: App, ctx: ServerContext): void {
  const clients = new ClientStore(ctx.db);

  app.get("/workspaces/:id/clients", { schema: { params: WorkspaceParams } }, async (request) => {
    const { id } = request.params;
    authorise(await roleOf(ctx.db, id, request.caller.userId), "list");
    return clients.ofWorkspace(id);
  });
}
