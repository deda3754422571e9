import type { FastifyRequest } from "fastify";
import type { ServerContext } from "../context.ts";
import { CHOOSE_PATH } from "../oauth/standInPage.ts";
import { TEST_PREFIX } from "../testing/prefix.ts";
import type { App } from "./app.ts";
import { unauthorized } from "./errors.ts";

/**
 * The only routes that answer without a session ("METHOD path" as registered).
 * Everything else is guarded: a new route is private unless it is added here.
 */
export const PUBLIC_ROUTES: readonly string[] = [
  // Preflights of other origins get a bare answer (see cors.ts).
  "OPTIONS *",
  "POST /auth/login",
  "POST /auth/login/verify",
  "POST /auth/login/resend",
  // The login page reads an invite before anyone signs in.
  "GET /invites/:token",
  "GET /desktop/update.json",
  "GET /desktop/downloads/:name",
  "GET /auth/oauth/:provider/start",
  `POST ${CHOOSE_PATH}`,
];

/** Every route under these prefixes is public. */
export const PUBLIC_PREFIXES: readonly string[] = ["/public/"];

/** The signed-in caller, attached to every guarded request before its handler runs. */
export interface Caller {
  userId: string;
  token: string;
}

declare module "fastify" {
  interface FastifyRequest {
    /** Set by the guard on every route that is not public; never read it on a public route. */
    caller: Caller;
  }
}

/** True when a registered route answers without a session. */
export function isPublicRoute(method: string, url: string, testControls: boolean): boolean {
  // Fastify answers HEAD with the GET route.
  const verb = method === "HEAD" ? "GET" : method;
  if (PUBLIC_ROUTES.includes(`${verb} ${url}`)) return true;
  if (PUBLIC_PREFIXES.some((prefix) => url.startsWith(prefix))) return true;
  return testControls && url.startsWith(`${TEST_PREFIX}/`);
}

/** The bearer token of the request, if it carries one. */
export function bearerToken(request: FastifyRequest): string | undefined {
  const header = request.headers.authorization;
  if (typeof header !== "string") return undefined;
  const match = /^Bearer\s+(\S+)$/i.exec(header.trim());
  return match?.[1];
}

/**
 * Guards every route by default. Runs on "onRequest", before the body is read,
 * so an anonymous caller cannot make the server read a large body.
 */
export function installGuard(app: App, ctx: ServerContext): void {
  app.decorateRequest("caller", null as unknown as Caller);
  app.addHook("onRequest", async (request) => {
    const route = request.routeOptions.url;
    // No route: the not-found answer follows.
    if (route === undefined || isPublicRoute(request.method, route, ctx.testControls)) return;
    const token = bearerToken(request);
    if (!token) throw unauthorized("Faça login para continuar.");
    const userId = await ctx.sessionUser(token);
    if (!userId) throw unauthorized();
    request.caller = { userId, token };
  });
}
