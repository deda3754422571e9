import type { ServerContext } from "../context.ts";
import type { App } from "../http/app.ts";
import Type from "typebox";
import { Id } from "../http/schemas.ts";
import { clientForCaller } from "./clientAccess.ts";
import { RecordedInstagram } from "./recorded.ts";
import type { InstagramSource } from "./source.ts";

const ClientParams = Type.Object({ id: Id });
const ReportQuery = Type.Object({ force: Type.Optional(Type.Literal("1")) });

export function routes(app: App, ctx: ServerContext, source: InstagramSource = new RecordedInstagram()): void {
  // Any member of the client's workspace reads its report; null when the client has none.
  app.get("/clients/:id/instagram/report", { schema: { params: ClientParams, querystring: ReportQuery } }, async (request) => {
    const { client } = await clientForCaller(ctx.db, request.params.id, request.caller.userId);
    if (!client.ig_user_id && !client.ig_username) return null;
    return source.report({ igUserId: client.ig_user_id, igUsername: client.ig_username }, request.query.force === "1", ctx.now());
  });
}
