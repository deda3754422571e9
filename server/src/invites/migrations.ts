import type { Migration } from "../db/migrate.ts";

export const migrations: Migration[] = [
  {
    name: "001_create_invites",
    async up(db) {
      await db.schema
        .createTable("invites")
        .ifNotExists()
        .addColumn("token_hash", "text", (c) => c.primaryKey())
        .addColumn("workspace_id", "text", (c) => c.notNull().references("workspaces.id").onDelete("cascade"))
        .addColumn("role", "text", (c) => c.notNull())
        .addColumn("email", "text")
        .addColumn("functions_json", "text", (c) => c.notNull().defaultTo("[]"))
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .addColumn("expires_at", "bigint", (c) => c.notNull())
        .addColumn("accepted_by", "text", (c) => c.references("users.id"))
        .addColumn("accepted_at", "bigint")
        .execute();
    },
  },
];
