import BetterSqlite3 from "better-sqlite3";
import { Kysely, PostgresDialect, SqliteDialect, type Transaction } from "kysely";
import { mkdirSync } from "node:fs";
import { dirname } from "node:path";
import pg from "pg";
import type { Tables } from "./tables.ts";

/** The query layer: one typed builder over either engine. */
export type Db = Kysely<Tables>;
/** A store works the same on the database or inside a transaction. */
export type Queryable = Db | Transaction<Tables>;
export type Dialect = "sqlite" | "postgres";

export interface Engine {
  db: Db;
  dialect: Dialect;
  /** Where the data lives, for the start-up line (never a password). */
  describe: string;
  close(): Promise<void>;
}

// PostgreSQL's BIGINT (epoch milliseconds) arrives as text by default; every
// value we store fits a double exactly.
pg.types.setTypeParser(pg.types.builtins.INT8, (value) => Number(value));

export function isPostgresUrl(location: string): boolean {
  return /^postgres(ql)?:\/\//i.test(location);
}

/** Opens the embedded SQLite file (":memory:" for a throw-away one) or a PostgreSQL server by address. */
export function openEngine(location: string): Engine {
  if (isPostgresUrl(location)) {
    const pool = new pg.Pool({ connectionString: location, max: 10 });
    const url = new URL(location);
    url.password = "";
    const db = new Kysely<Tables>({ dialect: new PostgresDialect({ pool }) });
    return { db, dialect: "postgres", describe: url.toString(), close: () => db.destroy() };
  }
  if (location !== ":memory:") mkdirSync(dirname(location), { recursive: true });
  const file = new BetterSqlite3(location);
  file.pragma("journal_mode = WAL");
  file.pragma("foreign_keys = ON");
  file.pragma("busy_timeout = 5000");
  const db = new Kysely<Tables>({ dialect: new SqliteDialect({ database: file }) });
  return { db, dialect: "sqlite", describe: location, close: () => db.destroy() };
}
