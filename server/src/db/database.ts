import BetterSqlite3, { type Database } from "better-sqlite3";
import { mkdirSync } from "node:fs";
import { dirname } from "node:path";
import { createTables, dropTables } from "./schema.ts";
import { seedDemoData } from "./seed.ts";

export type { Database };

export interface OpenOptions {
  /** File path, or ":memory:" for a throw-away database. */
  path: string;
  /** Drop everything and seed again. */
  reset: boolean;
  now: () => number;
}

/** Opens (creating when needed) the database; an empty database gets the demo data. */
export function openDatabase({ path, reset, now }: OpenOptions): Database {
  if (path !== ":memory:") mkdirSync(dirname(path), { recursive: true });
  const db = new BetterSqlite3(path);
  db.pragma("journal_mode = WAL");
  db.pragma("foreign_keys = ON");
  if (reset) dropTables(db);
  createTables(db);
  const { count } = db.prepare("SELECT COUNT(*) AS count FROM users").get() as { count: number };
  if (count === 0) seedDemoData(db, now());
  return db;
}
