import type { FastifyReply } from "fastify";
import Type from "typebox";
import type { ServerContext } from "../context.ts";
import { SessionStore } from "../auth/sessions.ts";
import type { App } from "../http/app.ts";
import { DEMO_USERS } from "../users/seed.ts";
import { badRequest } from "../http/errors.ts";
import { UserStore } from "../users/store.ts";
import { loopbackRedirect, pageReturn, returnAddress, startReturn, type OAuthResult, type OAuthReturn } from "./returnAddress.ts";
import { CHOOSE_PATH, standInPage, type DemoAccount } from "./standInPage.ts";

const ProviderParams = Type.Object({ provider: Type.String({ minLength: 1, maxLength: 40 }) });
const StartQuery = Type.Object({ redirect: Type.Optional(Type.String({ maxLength: 2000 })) });

const UNSUPPORTED_RETURN = "Endereço de retorno do login não permitido: use o endereço local do aplicativo (http://127.0.0.1:PORTA/).";

// The page posts to itself and then leaves for the return address; nothing may frame it.
const PAGE_HEADERS = {
  "content-type": "text/html; charset=utf-8",
  "cache-control": "no-store",
  "content-security-policy": "default-src 'none'; style-src 'unsafe-inline'; frame-ancestors 'none'; base-uri 'none'",
  "referrer-policy": "no-referrer",
};

function sendBack(reply: FastifyReply, target: OAuthReturn, result: OAuthResult, status: 302 | 303) {
  return reply.header("cache-control", "no-store").redirect(returnAddress(target, result), status);
}

async function demoAccounts(users: UserStore): Promise<DemoAccount[]> {
  const accounts: DemoAccount[] = [];
  for (const demo of DEMO_USERS) {
    const row = await users.byId(demo.id);
    if (row) accounts.push({ id: row.id, name: row.name, email: row.email });
  }
  return accounts;
}

/** The form's return fields: exactly one of a loopback `redirect` or a page `origin`. */
function chosenReturn(fields: URLSearchParams): OAuthReturn | undefined {
  const redirect = fields.get("redirect");
  const origin = fields.get("origin");
  if ((redirect === null) === (origin === null)) return undefined;
  return redirect !== null ? loopbackRedirect(redirect) : pageReturn(origin);
}

/**
 * Social sign-in on this local server. With the stand-in on, "google" shows a
 * page that picks a demo account and sends the browser back with a real
 * session token (or "oauth_error" on cancel); otherwise, and for any other
 * provider, the sign-in ends at once with "oauth_error".
 */
export function routes(app: App, ctx: ServerContext): void {
  const users = new UserStore(ctx.db);
  const sessions = new SessionStore(ctx.db);

  app.get("/auth/oauth/:provider/start", { schema: { params: ProviderParams, querystring: StartQuery } }, async (request, reply) => {
    const { provider } = request.params;
    const { redirect } = request.query;
    const target = startReturn(redirect, request.headers.referer);
    if (!target) throw badRequest(UNSUPPORTED_RETURN);
    if (!ctx.oauthStandIn || provider !== "google") {
      return sendBack(reply, target, { error: "provider_unavailable" }, 302);
    }
    return reply.headers(PAGE_HEADERS).send(standInPage(target, await demoAccounts(users)));
  });

  if (!ctx.oauthStandIn) return;

  // The stand-in page posts an ordinary form; only its route reads form bodies.
  void app.register(async (scope) => {
    scope.addContentTypeParser("application/x-www-form-urlencoded", { parseAs: "string" }, (_request, body, done) => {
      done(null, new URLSearchParams(typeof body === "string" ? body : body.toString("utf8")));
    });

    scope.post(CHOOSE_PATH, async (request, reply) => {
      const fields = request.body instanceof URLSearchParams ? request.body : new URLSearchParams();
      const target = chosenReturn(fields);
      if (!target) throw badRequest(UNSUPPORTED_RETURN);
      if (fields.has("cancel")) return sendBack(reply, target, { error: "access_denied" }, 303);

      const userId = fields.get("user");
      const account = (await demoAccounts(users)).find((candidate) => candidate.id === userId);
      if (!account) throw badRequest("Escolha uma das contas de demonstração.");
      ctx.log(`login Google simulado: ${account.email}`);
      return sendBack(reply, target, { token: await sessions.open(account.id, ctx.now()) }, 303);
    });
  });
}
