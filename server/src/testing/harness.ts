// Builds a server over a fresh database with a hand-driven clock, for route tests.
// SQLite in memory by default; with TALVORA_TEST_DATABASE_URL set (postgres://…),
// each harness gets its own schema on that server, dropped again at close.
import { randomBytes } from "node:crypto";
import type { LightMyRequestResponse } from "fastify";
import pg from "pg";
import { sql } from "kysely";
import { openDatabase } from "../db/database.ts";
import type { Engine } from "../db/engine.ts";
import { FAMILIES } from "../families.ts";
import { Passwords, TEST_ONLY_COST } from "../security/passwords.ts";
import { buildServer, type ApiServer, type ServerOptions } from "../server.ts";
import { DEMO_USERS } from "../users/seed.ts";

export const START = Date.UTC(2026, 0, 15, 12, 0, 0);

/** The seeded people route tests act as, by their part in Estúdio Aurora. */
const PEOPLE = {
  owner: "olivia@aurora.test",
  designer: "diego@aurora.test",
  member: "marina@aurora.test",
  // Rafael and Bianca belong to no workspace.
  outsider: "rafael@exemplo.test",
  newcomer: "bianca@exemplo.test",
} as const;

/** "admin" is Marina, made administrator of Estúdio Aurora on first use. */
export type Person = keyof typeof PEOPLE | "admin";

export interface Harness {
  clock: { now: number };
  server: ApiServer;
  engine: Engine;
  call(method: "GET" | "POST" | "PATCH" | "PUT" | "DELETE" | "OPTIONS" | "HEAD", url: string, options?: CallOptions): Promise<LightMyRequestResponse>;
  /** Signs a demo user in through the e-mail code and gives the session token. */
  signIn(email: string, password: string, remember?: boolean): Promise<{ token: string; deviceToken?: string }>;
  /** A new session of a seeded person (with the demo password). */
  signInAs(who: Person): Promise<string>;
  /** The session of a seeded person, signed in on first use by this harness; `signInAs` when a test needs a new one. */
  tokenOf(who: Person): Promise<string>;
  count(table: string): Promise<number>;
  close(): Promise<void>;
}

export interface CallOptions {
  body?: unknown;
  rawBody?: string;
  token?: string;
  headers?: Record<string, string>;
}

/** The PostgreSQL server the suite runs against, when it is not SQLite. */
export const TEST_DATABASE_URL = process.env.TALVORA_TEST_DATABASE_URL;

/** A fresh database location: ":memory:", or a new schema on the test PostgreSQL server. */
export async function freshDatabase(): Promise<{ location: string; drop(): Promise<void> }> {
  if (!TEST_DATABASE_URL) return { location: ":memory:", drop: async () => undefined };
  const schema = `t_${randomBytes(6).toString("hex")}`;
  const admin = new pg.Client({ connectionString: TEST_DATABASE_URL });
  await admin.connect();
  await admin.query(`CREATE SCHEMA ${schema}`);
  await admin.end();
  const url = new URL(TEST_DATABASE_URL);
  url.searchParams.set("options", `-c search_path=${schema}`);
  return {
    location: url.toString(),
    async drop() {
      const client = new pg.Client({ connectionString: TEST_DATABASE_URL });
      await client.connect();
      await client.query(`DROP SCHEMA ${schema} CASCADE`);
      await client.end();
    },
  };
}

/** Tests hash at a low cost to stay fast; the shipped default is never lowered (see security/passwords.ts). */
export const TEST_PASSWORDS = new Passwords(TEST_ONLY_COST);

export async function makeHarness(overrides: Partial<ServerOptions> = {}): Promise<Harness> {
  const clock = { now: START };
  const database = await freshDatabase();
  const passwords = overrides.passwords ?? TEST_PASSWORDS;
  const engine = await openDatabase({ location: database.location, reset: false, now: () => clock.now, families: FAMILIES, passwords });
  const server = await buildServer({ engine, now: () => clock.now, testControls: true, log: () => undefined, passwords, ...overrides });

  const call: Harness["call"] = (method, url, options = {}) => {
    const headers: Record<string, string> = { "content-type": "application/json", ...options.headers };
    if (options.token) headers.authorization = `Bearer ${options.token}`;
    const payload = options.rawBody ?? (options.body === undefined ? undefined : JSON.stringify(options.body));
    return server.app.inject({ method, url, headers, ...(payload === undefined ? {} : { payload }) });
  };

  const signIn: Harness["signIn"] = async (email, password, remember = false) => {
    const login = await call("POST", "/auth/login", { body: { email, password } });
    const { challengeId } = login.json() as { challengeId: string };
    const code = server.ctx.outbox!.list(email).at(-1)!.code;
    const verify = await call("POST", "/auth/login/verify", {
      body: { challengeId, code, rememberDevice: remember, deviceLabel: "test" },
    });
    const answer = verify.json() as { access_token: string; deviceToken?: string };
    return { token: answer.access_token, ...(answer.deviceToken ? { deviceToken: answer.deviceToken } : {}) };
  };

  const signInAs: Harness["signInAs"] = async (who) => {
    if (who === "admin") {
      await server.ctx.db.updateTable("memberships").set({ role: "ADMIN" }).where("user_id", "=", "user-marina").where("workspace_id", "=", "ws-aurora").execute();
    }
    const email = PEOPLE[who === "admin" ? "member" : who];
    const person = DEMO_USERS.find((user) => user.email === email)!;
    return (await signIn(person.email, person.password)).token;
  };

  // Promises, so that two parallel first uses share one sign-in.
  const sessions = new Map<Person, Promise<string>>();

  return {
    clock,
    server,
    engine,
    call,
    signIn,
    signInAs,
    tokenOf(who) {
      let session = sessions.get(who);
      if (!session) {
        session = signInAs(who);
        sessions.set(who, session);
      }
      return session;
    },
    async count(table) {
      const { rows } = await sql<{ n: number | string }>`SELECT COUNT(*) AS n FROM ${sql.table(table)}`.execute(engine.db);
      return Number(rows[0]!.n);
    },
    async close() {
      await server.io.close();
      await server.app.close();
      await engine.close();
      await database.drop();
    },
  };
}
