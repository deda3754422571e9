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
  {
    name: "002_brand_kit",
    async up(db) {
      // Each holds a JSON list; SQLite adds one column per statement.
      for (const column of ["brand_logos", "brand_fonts", "brand_colors", "brand_patterns"]) {
        await db.schema.alterTable("clients").addColumn(column, "text").execute();
      }
    },
  },
];
