import type { TypeBoxTypeProvider } from "@fastify/type-provider-typebox";
import type { FastifyRequest } from "fastify";
import type { ServerContext } from "../context.ts";
import { lockKey } from "../db/locks.ts";
import type { App } from "../http/app.ts";
import { isAllowedOrigin } from "../http/cors.ts";
import { badRequest, HttpError } from "../http/errors.ts";
import { routeLimit } from "../http/rateLimits.ts";
import { WorkspaceParams } from "../http/schemas.ts";
import { isLoopbackHost } from "../options.ts";
import { hashSecret, newSecret } from "../security/tokens.ts";
import { roleOf } from "../workspaces/store.ts";
import { CHECKOUT_PATH, checkoutAddress, checkoutDonePage, checkoutPage } from "./checkoutPage.ts";
import { authorise } from "./permissions.ts";
import { PLANS } from "./quotas.ts";
import { CheckoutParams, PlanBody } from "./schemas.ts";
import { BucketStore, SubscriptionStore, type SubscriptionRow } from "./store.ts";

const CHECKOUT_MINUTES = 60;
const PAYMENT_UNAVAILABLE = "Contratação de armazenamento indisponível neste servidor: não há provedor de pagamento configurado.";

// The page posts to itself and then leaves for the storage page; nothing may frame it.
// No form-action rule: browsers apply it to the redirect back to the UI's origin too.
const PAGE_HEADERS = {
  "content-type": "text/html; charset=utf-8",
  "cache-control": "no-store",
  "content-security-policy": "default-src 'none'; style-src 'unsafe-inline'; frame-ancestors 'none'; base-uri 'none'",
  "referrer-policy": "no-referrer",
};

const BRL = new Intl.NumberFormat("pt-BR", { style: "currency", currency: "BRL" });
const sizeText = (gb: number) => (gb >= 1000 ? `${gb / 1000} TB` : `${gb} GB`);

/** This server's own address as the caller reached it, when that is a loopback name. */
function selfBase(request: FastifyRequest): string | undefined {
  try {
    const url = new URL(`${request.protocol}://${request.host}`);
    return isLoopbackHost(url.hostname.replace(/^\[|\]$/g, "")) ? url.origin : undefined;
  } catch {
    return undefined;
  }
}

/** The subscription waiting behind a checkout secret, while its page is still valid. */
async function pendingCheckout(subscriptions: SubscriptionStore, token: string, now: number): Promise<SubscriptionRow | undefined> {
  const row = await subscriptions.byCheckout(hashSecret(token));
  return row && row.pending_gb !== null && (row.checkout_expires_at ?? 0) > now ? row : undefined;
}

/**
 * Plan purchase. No payment provider is reached from here: with the stand-in
 * on (a server for this machine only), "buy" answers the address of a local
 * page that confirms or cancels the payment; otherwise buying is refused.
 */
export function checkoutRoutes(app: App, ctx: ServerContext): void {
  const subscriptions = new SubscriptionStore(ctx.db);

  app.post("/workspaces/:id/storage/plan", { schema: { params: WorkspaceParams, body: PlanBody } }, async (request) => {
    const { id } = request.params;
    authorise(await roleOf(ctx.db, id, request.caller.userId), "buy");
    const plan = PLANS.find((p) => p.gb === request.body.gb);
    if (!plan) throw badRequest("Plano de armazenamento inexistente.");
    if ((await new BucketStore(ctx.db).of(id))?.active === 1) {
      throw new HttpError(409, "Com o bucket próprio ativo não há cobrança por volume: não é preciso contratar armazenamento.");
    }
    const base = selfBase(request);
    if (!ctx.paymentStandIn || !base) throw new HttpError(503, PAYMENT_UNAVAILABLE);
    const origin = request.headers.origin;
    const token = newSecret();
    const now = ctx.now();
    await ctx.db.transaction().execute(async (trx) => {
      await lockKey(trx, ctx.dialect, `storage:${id}`);
      const store = new SubscriptionStore(trx);
      const current = await store.of(id);
      if (current?.status === "ACTIVE" && current.gb === plan.gb) throw new HttpError(409, "Este plano já está contratado.");
      const keepsActive = current !== undefined && current.status === "ACTIVE";
      await store.save({
        workspace_id: id,
        // An active plan stays in force until the new one is paid.
        status: keepsActive ? current.status : "PENDING",
        gb: keepsActive ? current.gb : plan.gb,
        amount_cents: keepsActive ? current.amount_cents : plan.priceCents,
        pending_gb: plan.gb,
        pending_amount_cents: plan.priceCents,
        checkout_hash: hashSecret(token),
        checkout_expires_at: now + CHECKOUT_MINUTES * 60_000,
        return_origin: isAllowedOrigin(origin) ? origin : null,
        updated_at: now,
      });
    });
    return { checkoutUrl: checkoutAddress(base, token), applied: false };
  });

  if (!ctx.paymentStandIn) return;

  app.get(CHECKOUT_PATH, { schema: { params: CheckoutParams }, config: routeLimit(ctx.rateLimits.storageCheckout) }, async (request, reply) => {
    const row = await pendingCheckout(subscriptions, request.params.token, ctx.now());
    if (!row) return reply.status(404).headers(PAGE_HEADERS).send(checkoutDonePage("Link de pagamento inválido ou expirado."));
    const workspace = await ctx.db.selectFrom("workspaces").select("name").where("id", "=", row.workspace_id).executeTakeFirst();
    const offer = { workspaceName: workspace?.name ?? "", size: sizeText(row.pending_gb!), price: BRL.format((row.pending_amount_cents ?? 0) / 100) };
    return reply.headers(PAGE_HEADERS).send(checkoutPage(`/storage/checkout/${request.params.token}`, offer));
  });

  // The page posts an ordinary form; only this route reads form bodies.
  void app.register(async (scope) => {
    scope.addContentTypeParser("application/x-www-form-urlencoded", { parseAs: "string" }, (_request, body, done) => {
      done(null, new URLSearchParams(typeof body === "string" ? body : body.toString("utf8")));
    });

    scope.withTypeProvider<TypeBoxTypeProvider>().post(CHECKOUT_PATH, { schema: { params: CheckoutParams }, config: routeLimit(ctx.rateLimits.storageCheckout) }, async (request, reply) => {
      const fields = request.body instanceof URLSearchParams ? request.body : new URLSearchParams();
      const decision = fields.get("decision");
      if (decision !== "confirm" && decision !== "cancel") throw badRequest("Escolha Confirmar ou Cancelar.");
      const now = ctx.now();
      const row = await pendingCheckout(subscriptions, request.params.token, now);
      if (!row) return reply.status(404).headers(PAGE_HEADERS).send(checkoutDonePage("Link de pagamento inválido ou expirado."));
      const closed = { pending_gb: null, pending_amount_cents: null, checkout_hash: null, checkout_expires_at: null, return_origin: null, updated_at: now };
      if (decision === "confirm") {
        await subscriptions.save({ ...row, ...closed, status: "ACTIVE", gb: row.pending_gb!, amount_cents: row.pending_amount_cents ?? row.amount_cents });
        ctx.log(`armazenamento: plano de ${sizeText(row.pending_gb!)} ativado (pagamento simulado) em ${row.workspace_id}`);
      } else if (row.status === "PENDING") {
        await subscriptions.remove(row.workspace_id);
      } else {
        await subscriptions.save({ ...row, ...closed });
      }
      if (row.return_origin && isAllowedOrigin(row.return_origin)) {
        return reply.header("cache-control", "no-store").redirect(`${row.return_origin}/storage`, 303);
      }
      return reply.headers(PAGE_HEADERS).send(checkoutDonePage(decision === "confirm" ? "Pagamento confirmado." : "Pagamento cancelado."));
    });
  });
}
