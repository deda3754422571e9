import type { Migration } from "../db/migrate.ts";

export const migrations: Migration[] = [
  {
    name: "001_create_capacity_catalogue",
    async up(db) {
      await db.schema
        .createTable("capacity_categories")
        .ifNotExists()
        .addColumn("id", "text", (c) => c.primaryKey())
        .addColumn("workspace_id", "text", (c) => c.notNull().references("workspaces.id").onDelete("cascade"))
        .addColumn("name", "text", (c) => c.notNull())
        .addColumn("is_system", "integer", (c) => c.notNull().defaultTo(0))
        .addColumn("hidden", "integer", (c) => c.notNull().defaultTo(0))
        .addColumn("position", "integer", (c) => c.notNull())
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .execute();
      await db.schema
        .createTable("capacity_services")
        .ifNotExists()
        .addColumn("id", "text", (c) => c.primaryKey())
        .addColumn("workspace_id", "text", (c) => c.notNull().references("workspaces.id").onDelete("cascade"))
        .addColumn("category_id", "text", (c) => c.notNull().references("capacity_categories.id").onDelete("cascade"))
        .addColumn("name", "text", (c) => c.notNull())
        .addColumn("base_hours", "integer", (c) => c.notNull())
        .addColumn("is_system", "integer", (c) => c.notNull().defaultTo(0))
        .addColumn("hidden", "integer", (c) => c.notNull().defaultTo(0))
        .addColumn("position", "integer", (c) => c.notNull())
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .execute();
      await db.schema.createIndex("capacity_categories_workspace").ifNotExists().on("capacity_categories").column("workspace_id").execute();
      await db.schema.createIndex("capacity_services_category").ifNotExists().on("capacity_services").column("category_id").execute();
    },
  },
  {
    name: "002_create_taxonomy_labels",
    async up(db) {
      await db.schema
        .createTable("taxonomy_labels")
        .ifNotExists()
        .addColumn("id", "text", (c) => c.primaryKey())
        .addColumn("workspace_id", "text", (c) => c.notNull().references("workspaces.id").onDelete("cascade"))
        .addColumn("kind", "text", (c) => c.notNull())
        .addColumn("label", "text", (c) => c.notNull())
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .execute();
      await db.schema.createIndex("taxonomy_labels_workspace_kind").ifNotExists().on("taxonomy_labels").columns(["workspace_id", "kind"]).execute();
    },
  },
];
