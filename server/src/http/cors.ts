import type { App } from "./app.ts";

/** The desktop host serves the web UI from this private origin. */
export const DESKTOP_ORIGIN = "talvora-ui://host.localhost";

const LOCAL_DEV_ORIGIN = /^http:\/\/(localhost|127\.0\.0\.1)(:\d{1,5})?$/;

/** Origins whose pages may call this server: the desktop host and local development pages. */
export function isAllowedOrigin(origin: string | undefined): origin is string {
  return origin !== undefined && (origin === DESKTOP_ORIGIN || LOCAL_DEV_ORIGIN.test(origin));
}

/** Cross-origin answers for allowed origins only; preflights are answered before any route runs. */
export function installCors(app: App): void {
  app.addHook("onRequest", async (request, reply) => {
    const origin = request.headers.origin;
    if (!isAllowedOrigin(origin)) return;
    reply.header("Access-Control-Allow-Origin", origin);
    reply.header("Access-Control-Allow-Credentials", "true");
    reply.header("Vary", "Origin");
    if (request.method === "OPTIONS") {
      reply.header("Access-Control-Allow-Methods", "GET, POST, PUT, PATCH, DELETE, OPTIONS");
      reply.header("Access-Control-Allow-Headers", "Authorization, Content-Type");
      reply.header("Access-Control-Max-Age", "600");
      return reply.status(204).send();
    }
  });
  // Preflights from other origins get a bare answer without permission headers.
  app.options("*", async (_request, reply) => reply.status(204).send());
}
