/**
 * Every table the query layer knows. Each family adds its own tables here by
 * declaration merging, from its own `tables.ts`:
 *
 *   declare module "../db/tables.ts" {
 *     interface Tables { tasks: TaskTable }
 *   }
 *
 * Times are milliseconds since the epoch (BIGINT); flags are 0/1 integers, so
 * the same rows read alike on SQLite and PostgreSQL.
 */
export interface Tables {
  /** Which family migrations ran ("family/001_name"), and when. */
  migrations: { name: string; applied_at: number };
}
