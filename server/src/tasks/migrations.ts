import type { Migration } from "../db/migrate.ts";

// Numbered steps, applied once each at start; a shipped step is never edited: add the next one.
export const migrations: Migration[] = [
  {
    name: "001_create_tasks",
    async up(db) {
      await db.schema
        .createTable("tasks")
        .ifNotExists()
        .addColumn("id", "text", (c) => c.primaryKey())
        .addColumn("workspace_id", "text", (c) => c.notNull().references("workspaces.id").onDelete("cascade"))
        .addColumn("title", "text", (c) => c.notNull())
        .addColumn("status", "text", (c) => c.notNull())
        .addColumn("client_name", "text")
        .addColumn("meta_json", "text", (c) => c.notNull().defaultTo("{}"))
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .addColumn("updated_at", "bigint", (c) => c.notNull())
        .execute();
      await db.schema.createIndex("tasks_by_workspace").ifNotExists().on("tasks").columns(["workspace_id", "created_at"]).execute();
    },
  },
];
