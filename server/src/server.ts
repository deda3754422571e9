import Fastify from "fastify";
import type { TypeBoxTypeProvider } from "@fastify/type-provider-typebox";
import type { Server, ServerOptions as RealtimeServerOptions } from "socket.io";
import type { ServerContext } from "./context.ts";
import type { Engine } from "./db/engine.ts";
import { SessionStore } from "./auth/sessions.ts";
import { DomainEvents } from "./events.ts";
import type { ObjectStore } from "./objectstore/index.ts";
import { FAMILIES } from "./families.ts";
import type { App, Family } from "./http/app.ts";
import { installCors } from "./http/cors.ts";
import { clientErrorHandler, frameworkErrors, installErrorHandling } from "./http/errors.ts";
import { installGuard } from "./http/guard.ts";
import { installJsonBodies } from "./http/json.ts";
import { DEFAULT_RATE_LIMITS, installRateLimits, TEST_RATE_LIMITS, type RateLimits } from "./http/rateLimits.ts";
import { AJV_OPTIONS, schemaErrorFormatter } from "./http/validation.ts";
import { Passwords } from "./security/passwords.ts";
import { Outbox } from "./testing/outbox.ts";
import { attachRealtime, disconnectUser } from "./realtime/relay.ts";
import { UserStore } from "./users/store.ts";
import { roleOf } from "./workspaces/store.ts";

export interface ServerOptions {
  engine: Engine;
  now?: () => number;
  /** Turns on the test-only controls (the mail outbox) under their own prefix. */
  testControls?: boolean;
  /** Serves the development stand-in for Google sign-in (signs in without a password: this machine only). */
  oauthStandIn?: boolean;
  /** Folder with the desktop update manifest and installers; unset means no update is published. */
  updatesDir?: string;
  /** Largest accepted request body, in bytes. */
  bodyLimit?: number;
  log?: (line: string) => void;
  /** Fastify's request logging. */
  logRequests?: boolean;
  /** socket.io's adapter (the Redis one when several processes serve one API). */
  realtimeAdapter?: RealtimeServerOptions["adapter"];
  /** Password hashing; tests pass a lower cost, the shipped server never does. */
  passwords?: Passwords;
  /** Abuse limits that differ from the defaults (DEFAULT_RATE_LIMITS, or TEST_RATE_LIMITS with test controls on). */
  rateLimits?: Partial<RateLimits>;
  /** The bucket for server-kept files (task art); without one they stay in memory. */
  objectStore?: ObjectStore;
  /** The families to serve (all of them unless a test says otherwise). */
  families?: readonly Family[];
}

export interface RegisteredRoute {
  method: string;
  url: string;
}

export interface ApiServer {
  app: App;
  io: Server;
  ctx: ServerContext;
  /** Every route as registered, for the test that walks them all without a session. */
  routes: RegisteredRoute[];
}

export const DEFAULT_BODY_LIMIT = 1024 * 1024;

/** Builds the API server (routes, realtime) without listening, so tests can inject requests. */
export async function buildServer(options: ServerOptions): Promise<ApiServer> {
  const app: App = Fastify({
    bodyLimit: options.bodyLimit ?? DEFAULT_BODY_LIMIT,
    logger: options.logRequests ?? false,
    ajv: AJV_OPTIONS,
    schemaErrorFormatter,
    frameworkErrors,
    clientErrorHandler,
  }).withTypeProvider<TypeBoxTypeProvider>();
  let io: Server | undefined;
  const now = options.now ?? Date.now;
  const sessions = new SessionStore(options.engine.db);
  const log = options.log ?? ((line: string) => console.log(`[server] ${line}`));
  const ctx: ServerContext = {
    db: options.engine.db,
    dialect: options.engine.dialect,
    now,
    testControls: options.testControls ?? false,
    outbox: options.testControls ? new Outbox() : undefined,
    oauthStandIn: options.oauthStandIn ?? false,
    passwords: options.passwords ?? new Passwords(),
    rateLimits: { ...(options.testControls ? TEST_RATE_LIMITS : DEFAULT_RATE_LIMITS), ...options.rateLimits },
    updatesDir: options.updatesDir,
    log,
    sessionUser: (token) => sessions.userOf(token, now()),
    onSessionsRevoked: (userId) => {
      if (io) disconnectUser(io, userId);
    },
    events: new DomainEvents(log),
    objectStore: options.objectStore,
  };

  const routes: RegisteredRoute[] = [];
  app.addHook("onRoute", (route) => {
    for (const method of [route.method].flat()) routes.push({ method, url: route.url });
  });
  installErrorHandling(app);
  installJsonBodies(app);
  installCors(app);
  installGuard(app, ctx);
  await installRateLimits(app);
  for (const family of options.families ?? FAMILIES) family.routes(app, ctx);

  // The relay reaches the rest of the server through these two questions only.
  io = attachRealtime(
    app.server,
    {
      userForToken: async (token) => {
        const userId = await ctx.sessionUser(token);
        const row = userId ? await new UserStore(ctx.db).byId(userId) : undefined;
        return row && { id: row.id, name: row.name, avatarUrl: row.avatar_url, cursorColor: row.cursor_color };
      },
      isMember: async (userId, workspaceId) => (await roleOf(ctx.db, workspaceId, userId)) !== undefined,
    },
    // Rate limits and cursor ages run on real time, not on the sessions' (test-driven) clock.
    { adapter: options.realtimeAdapter, log: (line) => ctx.log(`realtime: ${line}`) },
  );
  return { app, io, ctx, routes };
}
