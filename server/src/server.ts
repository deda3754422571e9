import Fastify, { type FastifyInstance } from "fastify";
import type { Server, ServerOptions as RealtimeServerOptions } from "socket.io";
import type { Database } from "better-sqlite3";
import type { ServerContext } from "./context.ts";
import { installCors } from "./http/cors.ts";
import { installErrorHandling } from "./http/errors.ts";
import { installJsonBodies } from "./http/json.ts";
import { registerAuthRoutes } from "./auth/routes.ts";
import { registerUserRoutes } from "./users/routes.ts";
import { registerPublicRoutes } from "./public/routes.ts";
import { registerInviteRoutes } from "./invites/routes.ts";
import { registerWorkspaceRoutes } from "./workspaces/routes.ts";
import { registerOAuthRoutes } from "./oauth/routes.ts";
import { registerDesktopRoutes } from "./desktop/routes.ts";
import { registerShellRoutes } from "./shell/routes.ts";
import { registerShellTestRoutes } from "./shell/testRoutes.ts";
import { Outbox } from "./testing/outbox.ts";
import { registerTestRoutes } from "./testing/routes.ts";
import { attachRealtime, disconnectUser } from "./realtime/relay.ts";
import { SessionStore } from "./auth/sessions.ts";
import { UserStore } from "./users/users.ts";
import { WorkspaceStore } from "./workspaces/workspaces.ts";

export interface ServerOptions {
  db: Database;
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
}

export interface ApiServer {
  app: FastifyInstance;
  io: Server;
  ctx: ServerContext;
}

export const DEFAULT_BODY_LIMIT = 1024 * 1024;

/** Builds the API server (routes, realtime) without listening, so tests can inject requests. */
export function buildServer(options: ServerOptions): ApiServer {
  const app = Fastify({ bodyLimit: options.bodyLimit ?? DEFAULT_BODY_LIMIT, logger: options.logRequests ?? false });
  let io: Server | undefined;
  const ctx: ServerContext = {
    db: options.db,
    now: options.now ?? Date.now,
    outbox: options.testControls ? new Outbox() : undefined,
    log: options.log ?? ((line) => console.log(`[server] ${line}`)),
    onSessionsRevoked: (userId) => {
      if (io) disconnectUser(io, userId);
    },
  };

  installErrorHandling(app);
  installJsonBodies(app);
  installCors(app);
  registerPublicRoutes(app, ctx);
  registerAuthRoutes(app, ctx);
  registerUserRoutes(app, ctx);
  registerInviteRoutes(app, ctx);
  registerWorkspaceRoutes(app, ctx);
  registerOAuthRoutes(app, ctx, { standIn: options.oauthStandIn ?? false });
  registerDesktopRoutes(app, { updatesDir: options.updatesDir });
  registerShellRoutes(app, ctx);
  if (ctx.outbox) {
    registerTestRoutes(app, ctx.outbox);
    registerShellTestRoutes(app, ctx);
  }

  // The relay reaches the rest of the server through these two questions only.
  io = attachRealtime(
    app.server,
    {
      userForToken: async (token) => {
        const userId = new SessionStore(ctx.db).userOf(token, ctx.now());
        const row = userId ? new UserStore(ctx.db).byId(userId) : undefined;
        return row && { id: row.id, name: row.name, avatarUrl: row.avatar_url, cursorColor: row.cursor_color };
      },
      isMember: async (userId, workspaceId) => new WorkspaceStore(ctx.db).roleOf(workspaceId, userId) !== undefined,
    },
    // Rate limits and cursor ages run on real time, not on the sessions' (test-driven) clock.
    { adapter: options.realtimeAdapter, log: (line) => ctx.log(`realtime: ${line}`) },
  );
  return { app, io, ctx };
}
