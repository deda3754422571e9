import { sql } from "kysely";
import type { Dialect, Queryable } from "./engine.ts";

// Our own catalogue queries: on PostgreSQL only the current schema counts, so
// several servers (or test runs) can share one database in separate schemas.

export async function tableNames(db: Queryable, dialect: Dialect): Promise<string[]> {
  const query =
    dialect === "postgres"
      ? sql<{ name: string }>`SELECT tablename AS name FROM pg_tables WHERE schemaname = current_schema()`
      : sql<{ name: string }>`SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'`;
  return (await query.execute(db)).rows.map((row) => row.name);
}

export async function columnNames(db: Queryable, dialect: Dialect, table: string): Promise<string[]> {
  const query =
    dialect === "postgres"
      ? sql<{ name: string }>`SELECT column_name AS name FROM information_schema.columns WHERE table_schema = current_schema() AND table_name = ${table}`
      : sql<{ name: string }>`SELECT name FROM pragma_table_info(${table})`;
  return (await query.execute(db)).rows.map((row) => row.name);
}
