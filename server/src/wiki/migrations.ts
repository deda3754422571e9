import type { Migration } from "../db/migrate.ts";

// Numbered steps, applied once each at start; a shipped step is never edited: add the next one.
export const migrations: Migration[] = [
  {
    name: "001_create_wiki_pages",
    async up(db) {
      await db.schema
        .createTable("wiki_pages")
        .ifNotExists()
        .addColumn("id", "text", (c) => c.primaryKey())
        .addColumn("workspace_id", "text", (c) => c.notNull().references("workspaces.id").onDelete("cascade"))
        // No foreign key on the parent: a subtree is removed as a whole by the delete route.
        .addColumn("parent_id", "text")
        .addColumn("title", "text", (c) => c.notNull())
        .addColumn("icon", "text")
        .addColumn("cover_json", "text")
        .addColumn("sort_order", "double precision", (c) => c.notNull().defaultTo(0))
        .addColumn("settings_json", "text")
        .addColumn("content_json", "text")
        .addColumn("canonical_json", "text")
        .addColumn("created_by", "text", (c) => c.notNull())
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .addColumn("updated_at", "bigint", (c) => c.notNull())
        .execute();
      await db.schema.createIndex("wiki_pages_by_workspace").ifNotExists().on("wiki_pages").columns(["workspace_id", "parent_id"]).execute();
    },
  },
];
