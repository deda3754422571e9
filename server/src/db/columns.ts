import type { CreateTableBuilder } from "kysely";
import type { Dialect } from "./engine.ts";

/**
 * Adds an "id" primary key numbered by the engine: SQLite's INTEGER
 * AUTOINCREMENT, PostgreSQL's serial. Use with `.$call(autoId(dialect))`.
 */
// eslint-disable-next-line @typescript-eslint/no-explicit-any
export function autoId(dialect: Dialect): <B extends CreateTableBuilder<any, any>>(table: B) => B {
  return (table) =>
    (dialect === "postgres"
      ? table.addColumn("id", "serial", (c) => c.primaryKey())
      : table.addColumn("id", "integer", (c) => c.primaryKey().autoIncrement())) as typeof table;
}
