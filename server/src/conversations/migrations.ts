import type { Migration } from "../db/migrate.ts";

export const migrations: Migration[] = [
  {
    name: "001_create_conversations",
    async up(db) {
      await db.schema
        .createTable("conversations")
        .ifNotExists()
        .addColumn("id", "text", (c) => c.primaryKey())
        .addColumn("workspace_id", "text", (c) => c.references("workspaces.id").onDelete("cascade"))
        .addColumn("title", "text")
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .addColumn("last_message_at", "bigint")
        .execute();
      await db.schema
        .createTable("conversation_members")
        .ifNotExists()
        .addColumn("conversation_id", "text", (c) => c.notNull().references("conversations.id").onDelete("cascade"))
        .addColumn("user_id", "text", (c) => c.notNull().references("users.id").onDelete("cascade"))
        .addColumn("unread_count", "integer", (c) => c.notNull().defaultTo(0))
        .addPrimaryKeyConstraint("conversation_members_pk", ["conversation_id", "user_id"])
        .execute();
    },
  },
];
