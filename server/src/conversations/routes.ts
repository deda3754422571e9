import type { ServerContext } from "../context.ts";
import type { App } from "../http/app.ts";
import { ConversationStore } from "./store.ts";

export function routes(app: App, ctx: ServerContext): void {
  const conversations = new ConversationStore(ctx.db);

  // Only the caller's own conversations: no workspace id, no other check needed.
  app.get("/conversations", async (request) => conversations.ofUser(request.caller.userId));
}
