import type { Migration } from "../db/migrate.ts";

export const migrations: Migration[] = [
  {
    name: "001_create_clients",
    async up(db) {
      await db.schema
        .createTable("clients")
        .ifNotExists()
        .addColumn("id", "text", (c) => c.primaryKey())
        .addColumn("workspace_id", "text", (c) => c.notNull().references("workspaces.id").onDelete("cascade"))
        .addColumn("name", "text", (c) => c.notNull())
        .addColumn("ig_username", "text")
        .addColumn("ig_user_id", "text")
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .execute();
    },
  },
];
