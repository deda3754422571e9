import type { FastifyInstance } from "fastify";
import type { Outbox } from "./outbox.ts";

/** Where every test-only control lives; registered only when the server starts with test controls on. */
export const TEST_PREFIX = "/__test__";

export function registerTestRoutes(app: FastifyInstance, outbox: Outbox): void {
  app.get(`${TEST_PREFIX}/outbox`, async (request) => {
    const { to } = request.query as { to?: unknown };
    return outbox.list(typeof to === "string" ? to : undefined);
  });

  app.delete(`${TEST_PREFIX}/outbox`, async () => {
    outbox.clear();
    return { ok: true };
  });
}
