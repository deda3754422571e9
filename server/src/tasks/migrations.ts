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
  {
    name: "002_task_fields_art_comments_versions",
    async up(db) {
      // SQLite adds one column per statement.
      for (const [column, type] of [
        ["urgency", "text"],
        ["due_at", "bigint"],
        ["client_id", "text"],
        ["assigned_to_id", "text"],
        ["created_by_id", "text"],
      ] as const) {
        await db.schema.alterTable("tasks").addColumn(column, type).execute();
      }
      await db.schema
        .createTable("task_pictures")
        .ifNotExists()
        .addColumn("task_id", "text", (c) => c.notNull().references("tasks.id").onDelete("cascade"))
        .addColumn("slot", "text", (c) => c.notNull())
        .addColumn("mime", "text", (c) => c.notNull())
        .addColumn("digest", "text", (c) => c.notNull())
        .addColumn("object_key", "text", (c) => c.notNull())
        .addColumn("size", "bigint", (c) => c.notNull())
        .addPrimaryKeyConstraint("task_pictures_pk", ["task_id", "slot"])
        .execute();
      await db.schema
        .createTable("task_comments")
        .ifNotExists()
        .addColumn("id", "text", (c) => c.primaryKey())
        .addColumn("task_id", "text", (c) => c.notNull().references("tasks.id").onDelete("cascade"))
        .addColumn("author_id", "text", (c) => c.notNull())
        .addColumn("body", "text", (c) => c.notNull())
        .addColumn("mentions_json", "text", (c) => c.notNull().defaultTo("[]"))
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .execute();
      await db.schema.createIndex("task_comments_by_task").ifNotExists().on("task_comments").columns(["task_id", "created_at"]).execute();
      await db.schema
        .createTable("task_versions")
        .ifNotExists()
        .addColumn("id", "text", (c) => c.primaryKey())
        .addColumn("task_id", "text", (c) => c.notNull().references("tasks.id").onDelete("cascade"))
        .addColumn("number", "integer", (c) => c.notNull())
        .addColumn("title", "text", (c) => c.notNull())
        .addColumn("status", "text", (c) => c.notNull())
        .addColumn("meta_json", "text", (c) => c.notNull())
        .addColumn("pictures_json", "text", (c) => c.notNull().defaultTo("[]"))
        .addColumn("author_id", "text", (c) => c.notNull())
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .addUniqueConstraint("task_versions_number", ["task_id", "number"])
        .execute();
    },
  },
];
