import { sql, type Kysely } from "kysely";
import type { Dialect, Engine, Queryable } from "./engine.ts";
import { tableNames } from "./tableInfo.ts";
import type { Passwords } from "../security/passwords.ts";

/**
 * One step of a family's schema. Names start with a three-digit number that
 * orders the family's steps ("001_create_tasks"); a step that ran is recorded
 * and never runs again, so a shipped step is never edited: add the next one.
 */
export interface Migration {
  name: string;
  // Schema steps name tables that may not be in the typed Tables yet (or any more).
  // eslint-disable-next-line @typescript-eslint/no-explicit-any
  up(db: Kysely<any>, dialect: Dialect): Promise<void>;
}

/** What the database needs from a family: its ordered steps and the demo rows of a new database. */
export interface FamilySchema {
  name: string;
  migrations: readonly Migration[];
  /** Demo rows, written once into a brand-new (or reset) database, after every family's migrations. */
  seed?(db: Queryable, context: SeedContext): Promise<void>;
}

/** What seeds need: the time of the seed, and the password hashing of this server. */
export interface SeedContext {
  now: number;
  passwords: Passwords;
}

const STEP_NAME = /^(\d{3})_[a-z0-9_]+$/;

/** Refuses at start a family whose steps are unnumbered, renumbered or out of order. */
export function checkMigrationNames(families: readonly FamilySchema[]): void {
  for (const family of families) {
    let previous = 0;
    for (const step of family.migrations) {
      const match = STEP_NAME.exec(step.name);
      const number = match ? Number(match[1]) : NaN;
      if (!(number > previous)) throw new Error(`migration ${family.name}/${step.name}: names are NNN_words, numbered upwards`);
      previous = number;
    }
  }
}

/** Drops every table, so that a reset starts from the seed alone. */
export async function dropEverything(engine: Engine): Promise<void> {
  const names = await tableNames(engine.db, engine.dialect);
  if (engine.dialect === "postgres") {
    for (const name of names) await sql`DROP TABLE IF EXISTS ${sql.table(name)} CASCADE`.execute(engine.db);
    return;
  }
  // SQLite checks foreign keys on DROP; the pragma only changes outside a transaction.
  await sql`PRAGMA foreign_keys = OFF`.execute(engine.db);
  try {
    for (const name of names) await sql`DROP TABLE IF EXISTS ${sql.table(name)}`.execute(engine.db);
  } finally {
    await sql`PRAGMA foreign_keys = ON`.execute(engine.db);
  }
}

/**
 * Brings the schema up to date: every family's unapplied steps, in the order of
 * the family list, each recorded in "migrations". A brand-new database is then
 * seeded. On PostgreSQL an advisory lock keeps two starting servers from racing.
 */
export async function migrate(engine: Engine, families: readonly FamilySchema[], context: SeedContext): Promise<void> {
  const { now } = context;
  checkMigrationNames(families);
  await engine.db.transaction().execute(async (trx) => {
    if (engine.dialect === "postgres") await sql`SELECT pg_advisory_xact_lock(7310021)`.execute(trx);
    const brandNew = (await tableNames(trx, engine.dialect)).length === 0;
    await trx.schema
      .createTable("migrations")
      .ifNotExists()
      .addColumn("name", "text", (c) => c.primaryKey())
      .addColumn("applied_at", "bigint", (c) => c.notNull())
      .execute();
    const done = new Set((await trx.selectFrom("migrations").select("name").execute()).map((row) => row.name));
    for (const family of families) {
      for (const step of family.migrations) {
        const id = `${family.name}/${step.name}`;
        if (done.has(id)) continue;
        await step.up(trx, engine.dialect);
        await trx.insertInto("migrations").values({ name: id, applied_at: now }).execute();
      }
    }
    if (brandNew) for (const family of families) await family.seed?.(trx, context);
  });
}
