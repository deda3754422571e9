import type { Migration } from "../db/migrate.ts";

// Numbered steps, applied once each at start; a shipped step is never edited: add the next one.
export const migrations: Migration[] = [
  {
    name: "001_create_board_columns",
    async up(db) {
      await db.schema
        .createTable("board_columns")
        .ifNotExists()
        .addColumn("id", "text", (c) => c.primaryKey())
        .addColumn("workspace_id", "text", (c) => c.notNull().references("workspaces.id").onDelete("cascade"))
        .addColumn("key", "text", (c) => c.notNull())
        .addColumn("name", "text", (c) => c.notNull())
        .addColumn("color", "text", (c) => c.notNull())
        .addColumn("position", "integer", (c) => c.notNull())
        .addColumn("counts_as_active", "integer", (c) => c.notNull())
        .addColumn("counts_as_done", "integer", (c) => c.notNull())
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .addUniqueConstraint("board_columns_key", ["workspace_id", "key"])
        .execute();
      await db.schema
        .createTable("board_roles")
        .ifNotExists()
        .addColumn("workspace_id", "text", (c) => c.notNull().references("workspaces.id").onDelete("cascade"))
        .addColumn("role_key", "text", (c) => c.notNull())
        .addColumn("column_key", "text", (c) => c.notNull())
        .addPrimaryKeyConstraint("board_roles_pk", ["workspace_id", "role_key"])
        .execute();
    },
  },
];
