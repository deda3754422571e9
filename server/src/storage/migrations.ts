import type { Migration } from "../db/migrate.ts";

// Numbered steps, applied once each at start; a shipped step is never edited: add the next one.
export const migrations: Migration[] = [
  {
    name: "001_create_storage",
    async up(db) {
      await db.schema
        .createTable("storage_assets")
        .ifNotExists()
        .addColumn("id", "text", (c) => c.primaryKey())
        .addColumn("workspace_id", "text", (c) => c.notNull().references("workspaces.id").onDelete("cascade"))
        .addColumn("storage_key", "text", (c) => c.unique())
        .addColumn("bucket", "text", (c) => c.notNull())
        .addColumn("file_name", "text", (c) => c.notNull())
        .addColumn("content_type", "text", (c) => c.notNull())
        .addColumn("type", "text", (c) => c.notNull())
        .addColumn("size_bytes", "bigint", (c) => c.notNull())
        .addColumn("task_id", "text")
        .addColumn("protected", "integer", (c) => c.notNull().defaultTo(0))
        .addColumn("confirmed", "integer", (c) => c.notNull().defaultTo(0))
        .addColumn("upload_expires_at", "bigint", (c) => c.notNull())
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .addColumn("deleted_at", "bigint")
        .execute();
      await db.schema.createIndex("storage_assets_by_workspace").ifNotExists().on("storage_assets").columns(["workspace_id", "deleted_at"]).execute();

      await db.schema
        .createTable("storage_subscriptions")
        .ifNotExists()
        .addColumn("workspace_id", "text", (c) => c.primaryKey().references("workspaces.id").onDelete("cascade"))
        .addColumn("status", "text", (c) => c.notNull())
        .addColumn("gb", "integer", (c) => c.notNull())
        .addColumn("amount_cents", "integer", (c) => c.notNull())
        .addColumn("pending_gb", "integer")
        .addColumn("pending_amount_cents", "integer")
        .addColumn("checkout_hash", "text", (c) => c.unique())
        .addColumn("checkout_expires_at", "bigint")
        .addColumn("return_origin", "text")
        .addColumn("updated_at", "bigint", (c) => c.notNull())
        .execute();

      await db.schema
        .createTable("storage_buckets")
        .ifNotExists()
        .addColumn("workspace_id", "text", (c) => c.primaryKey().references("workspaces.id").onDelete("cascade"))
        .addColumn("active", "integer", (c) => c.notNull())
        .addColumn("endpoint", "text", (c) => c.notNull())
        .addColumn("region", "text", (c) => c.notNull())
        .addColumn("bucket", "text", (c) => c.notNull())
        .addColumn("access_key_id", "text", (c) => c.notNull())
        .addColumn("secret_sealed", "text", (c) => c.notNull())
        .addColumn("public_base_url", "text", (c) => c.notNull())
        .addColumn("force_path_style", "integer", (c) => c.notNull())
        .addColumn("updated_at", "bigint", (c) => c.notNull())
        .execute();
    },
  },
];
