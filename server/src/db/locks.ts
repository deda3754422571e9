import { sql, type Transaction } from "kysely";
import type { Dialect } from "./engine.ts";
import type { Tables } from "./tables.ts";

/**
 * Serialises transactions that check and then write the same thing (a unique
 * name, say). SQLite runs one transaction at a time already; PostgreSQL takes a
 * lock on the key until the transaction ends.
 */
export async function lockKey(trx: Transaction<Tables>, dialect: Dialect, key: string): Promise<void> {
  if (dialect === "postgres") await sql`SELECT pg_advisory_xact_lock(hashtext(${key}))`.execute(trx);
}
