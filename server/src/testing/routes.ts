import Type from "typebox";
import type { ServerContext } from "../context.ts";
import type { App } from "../http/app.ts";
import { TEST_PREFIX } from "./prefix.ts";

export { TEST_PREFIX };

const OutboxQuery = Type.Object({ to: Type.Optional(Type.String({ maxLength: 320 })) });

/** The mail outbox, readable by end-to-end tests (public, and registered only with test controls on). */
export function routes(app: App, ctx: ServerContext): void {
  const outbox = ctx.outbox;
  if (!outbox) return;

  app.get(`${TEST_PREFIX}/outbox`, { schema: { querystring: OutboxQuery } }, async (request) => outbox.list(request.query.to));

  app.delete(`${TEST_PREFIX}/outbox`, async () => {
    outbox.clear();
    return { ok: true };
  });
}
