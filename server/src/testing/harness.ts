// Builds a server over a fresh in-memory database with a hand-driven clock, for route tests.
import type { LightMyRequestResponse } from "fastify";
import { openDatabase } from "../db/database.ts";
import { buildServer, type ServerOptions } from "../server.ts";

export const START = Date.UTC(2026, 0, 15, 12, 0, 0);

export interface Harness {
  clock: { now: number };
  server: ReturnType<typeof buildServer>;
  call(method: "GET" | "POST" | "PATCH" | "DELETE" | "OPTIONS", url: string, options?: CallOptions): Promise<LightMyRequestResponse>;
  /** Signs a demo user in through the e-mail code and gives the session token. */
  signIn(email: string, password: string, remember?: boolean): Promise<{ token: string; deviceToken?: string }>;
  count(table: string): number;
  close(): Promise<void>;
}

interface CallOptions {
  body?: unknown;
  rawBody?: string;
  token?: string;
  headers?: Record<string, string>;
}

export function makeHarness(overrides: Partial<ServerOptions> = {}): Harness {
  const clock = { now: START };
  const db = openDatabase({ path: ":memory:", reset: false, now: () => clock.now });
  const server = buildServer({ db, now: () => clock.now, testControls: true, log: () => undefined, ...overrides });

  const call: Harness["call"] = (method, url, options = {}) => {
    const headers: Record<string, string> = { "content-type": "application/json", ...options.headers };
    if (options.token) headers.authorization = `Bearer ${options.token}`;
    const payload = options.rawBody ?? (options.body === undefined ? undefined : JSON.stringify(options.body));
    return server.app.inject({ method, url, headers, ...(payload === undefined ? {} : { payload }) });
  };

  return {
    clock,
    server,
    call,
    async signIn(email, password, remember = false) {
      const login = await call("POST", "/auth/login", { body: { email, password } });
      const { challengeId } = login.json() as { challengeId: string };
      const code = server.ctx.outbox!.list(email).at(-1)!.code;
      const verify = await call("POST", "/auth/login/verify", {
        body: { challengeId, code, rememberDevice: remember, deviceLabel: "test" },
      });
      const answer = verify.json() as { access_token: string; deviceToken?: string };
      return { token: answer.access_token, ...(answer.deviceToken ? { deviceToken: answer.deviceToken } : {}) };
    },
    count(table) {
      return (db.prepare(`SELECT COUNT(*) AS n FROM ${table}`).get() as { n: number }).n;
    },
    async close() {
      await server.app.close();
      db.close();
    },
  };
}
