import type { Migration } from "../db/migrate.ts";

export const migrations: Migration[] = [
  {
    name: "001_create_feed_share_links",
    async up(db) {
      await db.schema
        .createTable("feed_share_links")
        .ifNotExists()
        .addColumn("token_hash", "text", (c) => c.primaryKey())
        .addColumn("client_id", "text", (c) => c.notNull().references("clients.id").onDelete("cascade"))
        .addColumn("workspace_id", "text", (c) => c.notNull().references("workspaces.id").onDelete("cascade"))
        .addColumn("password_hash", "text")
        .addColumn("approval_due_at", "text")
        .addColumn("created_by", "text", (c) => c.notNull().references("users.id"))
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .addColumn("expires_at", "bigint", (c) => c.notNull())
        .addColumn("disabled_at", "bigint")
        .execute();
      await db.schema.createIndex("feed_share_links_client").ifNotExists().on("feed_share_links").column("client_id").execute();
    },
  },
];
