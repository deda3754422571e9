import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterEach, describe, expect, it } from "vitest";
import { openDatabase } from "./database.ts";
import { DEMO_USERS } from "./seed.ts";
import BetterSqlite3 from "better-sqlite3";

const dirs: string[] = [];
afterEach(() => {
  for (const dir of dirs.splice(0)) rmSync(dir, { recursive: true, force: true });
});

function count(db: ReturnType<typeof openDatabase>, table: string): number {
  return (db.prepare(`SELECT COUNT(*) AS n FROM ${table}`).get() as { n: number }).n;
}

describe("database file", () => {
  it("seeds a new file once, keeps data across restarts, and reseeds on reset", () => {
    const dir = mkdtempSync(join(tmpdir(), "talvora-db-"));
    dirs.push(dir);
    const path = join(dir, "nested", "server.sqlite");

    const first = openDatabase({ path, reset: false, now: () => 1 });
    expect(count(first, "users")).toBe(DEMO_USERS.length);
    first.prepare("UPDATE users SET name = 'Renamed' WHERE id = 'user-olivia'").run();
    first.close();

    const reopened = openDatabase({ path, reset: false, now: () => 2 });
    expect(reopened.prepare("SELECT name FROM users WHERE id = 'user-olivia'").get()).toEqual({ name: "Renamed" });
    expect(count(reopened, "users")).toBe(DEMO_USERS.length);
    reopened.close();

    const reset = openDatabase({ path, reset: true, now: () => 3 });
    expect(reset.prepare("SELECT name FROM users WHERE id = 'user-olivia'").get()).toEqual({ name: "Olívia Prado" });
    expect(count(reset, "memberships")).toBe(4);
    reset.close();
  });
});

describe("older database files", () => {
  it("gain the workspace columns and tables added since, keeping their rows", () => {
    const dir = mkdtempSync(join(tmpdir(), "talvora-db-"));
    dirs.push(dir);
    const path = join(dir, "old.sqlite");
    // A file written before workspaces had brand and visibility settings.
    const old = new BetterSqlite3(path);
    old.exec(`CREATE TABLE users (id TEXT PRIMARY KEY, email TEXT NOT NULL, name TEXT NOT NULL, password_hash TEXT NOT NULL,
                avatar_url TEXT, platform_role TEXT, features_json TEXT NOT NULL DEFAULT '{}', bio TEXT,
                areas_json TEXT NOT NULL DEFAULT '[]', portfolio_url TEXT, cursor_color TEXT, created_at INTEGER NOT NULL);
              INSERT INTO users (id, email, name, password_hash, created_at) VALUES ('u1', 'a@x.test', 'A', 'h', 1);
              CREATE TABLE workspaces (id TEXT PRIMARY KEY, name TEXT NOT NULL, slug TEXT, kind TEXT NOT NULL,
                theme_logo_url TEXT, theme_primary_color TEXT, created_at INTEGER NOT NULL);
              INSERT INTO workspaces (id, name, slug, kind, created_at) VALUES ('ws-old', 'Antiga', 'antiga', 'AGENCY', 1);`);
    old.close();

    const db = openDatabase({ path, reset: false, now: () => 2 });
    expect(db.prepare("SELECT name, white_label_enabled, designers_see_only_assigned_tasks, custom_domain FROM workspaces").get()).toEqual({
      name: "Antiga",
      white_label_enabled: 0,
      designers_see_only_assigned_tasks: 0,
      custom_domain: null,
    });
    expect(count(db, "access_requests")).toBe(0);
    db.close();
  });
});
