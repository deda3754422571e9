import type { FastifyInstance } from "fastify";
import type { ServerContext } from "../context.ts";
import { badRequest, notFound } from "../http/errors.ts";
import { TEST_PREFIX } from "../testing/routes.ts";
import { ShellStore } from "./shellStore.ts";

function userIdByEmail(ctx: ServerContext, email: unknown): string {
  if (typeof email !== "string") throw badRequest("email é obrigatório.");
  const row = ctx.db.prepare("SELECT id FROM users WHERE email = ?").get(email) as { id: string } | undefined;
  if (!row) throw notFound("Usuário não encontrado.");
  return row.id;
}

/** Test-only controls for the shell's badges and banner (registered only with test controls on). */
export function registerShellTestRoutes(app: FastifyInstance, ctx: ServerContext): void {
  const store = new ShellStore(ctx.db);

  app.post(`${TEST_PREFIX}/inbox-unread`, async (request) => {
    const { email, count } = (request.body ?? {}) as { email?: unknown; count?: unknown };
    if (typeof count !== "number" || !Number.isInteger(count) || count < 0 || count > 500) throw badRequest("count deve ser um inteiro de 0 a 500.");
    store.setUnreadInbox(userIdByEmail(ctx, email), count, ctx.now());
    return { ok: true };
  });

  app.post(`${TEST_PREFIX}/emergency`, async (request) => {
    const { email, status } = (request.body ?? {}) as { email?: unknown; status?: unknown };
    if (status !== "ACTIVE" && status !== "OFFLINE_EMERGENCY") throw badRequest("status inválido.");
    store.setEmergency(userIdByEmail(ctx, email), status, ctx.now());
    return { ok: true };
  });
}
