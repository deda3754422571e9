import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import BetterSqlite3 from "better-sqlite3";
import { sql } from "kysely";
import { afterEach, describe, expect, it } from "vitest";
import { FAMILIES } from "../families.ts";
import { freshDatabase, TEST_DATABASE_URL, TEST_PASSWORDS } from "../testing/harness.ts";
import { DEMO_USERS } from "../users/seed.ts";
import { openDatabase } from "./database.ts";
import type { Engine } from "./engine.ts";
import { checkMigrationNames, type FamilySchema } from "./migrate.ts";

const cleanups: (() => Promise<void> | void)[] = [];
afterEach(async () => {
  for (const cleanup of cleanups.splice(0).reverse()) await cleanup();
});

/** A database location that outlives one engine: a file, or a schema on the test PostgreSQL server. */
async function persistentLocation(): Promise<string> {
  if (TEST_DATABASE_URL) {
    const database = await freshDatabase();
    cleanups.push(() => database.drop());
    return database.location;
  }
  const dir = mkdtempSync(join(tmpdir(), "talvora-db-"));
  cleanups.push(() => rmSync(dir, { recursive: true, force: true }));
  return join(dir, "nested", "server.sqlite");
}

async function open(location: string, families: readonly FamilySchema[] = FAMILIES, reset = false): Promise<Engine> {
  const engine = await openDatabase({ location, reset, now: () => 1, families, passwords: TEST_PASSWORDS });
  cleanups.push(() => engine.close());
  return engine;
}

async function count(engine: Engine, table: string): Promise<number> {
  const { rows } = await sql<{ n: number | string }>`SELECT COUNT(*) AS n FROM ${sql.table(table)}`.execute(engine.db);
  return Number(rows[0]!.n);
}

const oliviaName = async (engine: Engine) =>
  (await engine.db.selectFrom("users").select("name").where("id", "=", "user-olivia").executeTakeFirstOrThrow()).name;

describe("database", () => {
  it("seeds a new database once, keeps data across restarts, and reseeds on reset", async () => {
    const location = await persistentLocation();
    const first = await open(location);
    expect(await count(first, "users")).toBe(DEMO_USERS.length);
    await first.db.updateTable("users").set({ name: "Renamed" }).where("id", "=", "user-olivia").execute();
    await first.close();

    const reopened = await open(location);
    expect(await oliviaName(reopened)).toBe("Renamed");
    expect(await count(reopened, "users")).toBe(DEMO_USERS.length);
    await reopened.close();

    const reset = await open(location, FAMILIES, true);
    expect(await oliviaName(reset)).toBe("Olívia Prado");
    expect(await count(reset, "memberships")).toBe(4);
  });

  it("records each family migration once and runs a later family's steps at the next start, keeping the rows", async () => {
    const location = await persistentLocation();
    const first = await open(location);
    const applied = (await first.db.selectFrom("migrations").select("name").execute()).map((row) => row.name);
    expect(applied).toContain("users/001_create_users");
    expect(applied).toContain("tasks/001_create_tasks");
    await first.close();

    const notes: FamilySchema = {
      name: "notes",
      migrations: [
        {
          name: "001_create_notes",
          up: (db) => db.schema.createTable("notes").addColumn("id", "text", (c) => c.primaryKey()).execute(),
        },
      ],
      seed: async () => {
        throw new Error("an existing database is never seeded again");
      },
    };
    const later = await open(location, [...FAMILIES, notes]);
    expect(await count(later, "notes")).toBe(0);
    expect(await count(later, "users")).toBe(DEMO_USERS.length);
    await later.close();
    // Running again applies nothing twice (CREATE TABLE without IF NOT EXISTS would fail).
    await open(location, [...FAMILIES, notes]);
  });

  it.each([
    ["an unnumbered step", ["create_notes"]],
    ["steps out of order", ["002_b", "001_a"]],
    ["a repeated number", ["001_a", "001_b"]],
  ])("refuses a family with %s", (_case, names) => {
    const family: FamilySchema = { name: "notes", migrations: names.map((name) => ({ name, up: async () => undefined })) };
    expect(() => checkMigrationNames([family])).toThrow(/notes/);
  });
});

describe.skipIf(TEST_DATABASE_URL)("older SQLite files", () => {
  it("gain the workspace columns and tables added since, keeping their rows", async () => {
    const location = await persistentLocation();
    // A file written before migrations were recorded, and before workspaces had brand and visibility settings.
    const { mkdirSync } = await import("node:fs");
    const { dirname } = await import("node:path");
    mkdirSync(dirname(location), { recursive: true });
    const old = new BetterSqlite3(location);
    old.exec(`CREATE TABLE users (id TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE COLLATE NOCASE, name TEXT NOT NULL, password_hash TEXT NOT NULL,
                avatar_url TEXT, platform_role TEXT, features_json TEXT NOT NULL DEFAULT '{}', bio TEXT,
                areas_json TEXT NOT NULL DEFAULT '[]', portfolio_url TEXT, cursor_color TEXT, created_at INTEGER NOT NULL);
              INSERT INTO users (id, email, name, password_hash, created_at) VALUES ('u1', 'a@x.test', 'A', 'h', 1);
              CREATE TABLE sessions (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
                token_hash TEXT NOT NULL UNIQUE, created_at INTEGER NOT NULL, expires_at INTEGER NOT NULL, revoked_at INTEGER);
              CREATE TABLE workspaces (id TEXT PRIMARY KEY, name TEXT NOT NULL, slug TEXT, kind TEXT NOT NULL,
                theme_logo_url TEXT, theme_primary_color TEXT, created_at INTEGER NOT NULL);
              INSERT INTO workspaces (id, name, slug, kind, created_at) VALUES ('ws-old', 'Antiga', 'antiga', 'AGENCY', 1);`);
    old.close();

    const engine = await open(location);
    expect(
      await engine.db
        .selectFrom("workspaces")
        .select(["name", "white_label_enabled", "designers_see_only_assigned_tasks", "custom_domain"])
        .executeTakeFirst(),
    ).toEqual({ name: "Antiga", white_label_enabled: 0, designers_see_only_assigned_tasks: 0, custom_domain: null });
    expect(await count(engine, "access_requests")).toBe(0);
    // Not seeded over: the old rows are the only ones.
    expect(await count(engine, "users")).toBe(1);
    await engine.db.insertInto("sessions").values({ user_id: "u1", token_hash: "x", created_at: 2, expires_at: 3 }).execute();
    expect(await count(engine, "sessions")).toBe(1);
  });

  it("keep one claim of a custom domain (the older) and the latest review of each member", async () => {
    const location = await persistentLocation();
    const { mkdirSync } = await import("node:fs");
    const { dirname } = await import("node:path");
    mkdirSync(dirname(location), { recursive: true });
    const old = new BetterSqlite3(location);
    old.exec(`CREATE TABLE users (id TEXT PRIMARY KEY, email TEXT NOT NULL, name TEXT NOT NULL, password_hash TEXT NOT NULL,
                avatar_url TEXT, platform_role TEXT, features_json TEXT NOT NULL DEFAULT '{}', bio TEXT,
                areas_json TEXT NOT NULL DEFAULT '[]', portfolio_url TEXT, cursor_color TEXT, created_at INTEGER NOT NULL);
              INSERT INTO users (id, email, name, password_hash, created_at) VALUES ('u1', 'a@x.test', 'A', 'h', 1);
              CREATE TABLE workspaces (id TEXT PRIMARY KEY, name TEXT NOT NULL, slug TEXT, kind TEXT NOT NULL, theme_logo_url TEXT,
                theme_primary_color TEXT, created_at INTEGER NOT NULL, custom_domain TEXT,
                white_label_enabled INTEGER NOT NULL DEFAULT 0, designers_see_only_assigned_tasks INTEGER NOT NULL DEFAULT 0);
              INSERT INTO workspaces (id, name, kind, created_at, custom_domain) VALUES
                ('ws-new', 'Nova', 'AGENCY', 5, 'App.X.test'), ('ws-old', 'Antiga', 'AGENCY', 1, 'app.x.test');
              CREATE TABLE reviews (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT NOT NULL, workspace_id TEXT NOT NULL,
                stars INTEGER NOT NULL, comment TEXT NOT NULL, role TEXT NOT NULL, created_at INTEGER NOT NULL);
              INSERT INTO reviews (user_id, workspace_id, stars, comment, role, created_at) VALUES
                ('u1', 'ws-old', 1, 'primeira', '', 1), ('u1', 'ws-old', 4, 'segunda', '', 2), ('u1', 'ws-new', 3, 'outra', '', 3);`);
    old.close();

    const engine = await open(location);
    const domains = await engine.db.selectFrom("workspaces").select(["id", "custom_domain"]).orderBy("id").execute();
    expect(domains).toEqual([
      { id: "ws-new", custom_domain: null },
      { id: "ws-old", custom_domain: "app.x.test" },
    ]);
    const reviews = await engine.db.selectFrom("reviews").select(["workspace_id", "comment"]).orderBy("workspace_id").execute();
    expect(reviews).toEqual([
      { workspace_id: "ws-new", comment: "outra" },
      { workspace_id: "ws-old", comment: "segunda" },
    ]);
  });
});
