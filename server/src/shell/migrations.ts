import { sql } from "kysely";
import { autoId } from "../db/columns.ts";
import type { Migration } from "../db/migrate.ts";

export const migrations: Migration[] = [
  {
    name: "001_create_emergency_reviews_inbox",
    async up(db, dialect) {
      await db.schema
        .createTable("emergency_states")
        .ifNotExists()
        .addColumn("user_id", "text", (c) => c.primaryKey().references("users.id").onDelete("cascade"))
        .addColumn("status", "text", (c) => c.notNull().check(sql`status IN ('ACTIVE', 'OFFLINE_EMERGENCY')`))
        .addColumn("since", "bigint", (c) => c.notNull())
        .execute();
      await db.schema
        .createTable("reviews")
        .ifNotExists()
        .$call(autoId(dialect))
        .addColumn("user_id", "text", (c) => c.notNull().references("users.id").onDelete("cascade"))
        .addColumn("workspace_id", "text", (c) => c.notNull().references("workspaces.id").onDelete("cascade"))
        .addColumn("stars", "integer", (c) => c.notNull().check(sql`stars BETWEEN 1 AND 5`))
        .addColumn("comment", "text", (c) => c.notNull())
        .addColumn("role", "text", (c) => c.notNull())
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .execute();
      await db.schema
        .createTable("inbox_items")
        .ifNotExists()
        .addColumn("id", "text", (c) => c.primaryKey())
        .addColumn("user_id", "text", (c) => c.notNull().references("users.id").onDelete("cascade"))
        .addColumn("workspace_id", "text", (c) => c.references("workspaces.id").onDelete("cascade"))
        .addColumn("title", "text", (c) => c.notNull())
        .addColumn("body", "text", (c) => c.notNull().defaultTo(""))
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .addColumn("read_at", "bigint")
        .execute();
      await db.schema.createIndex("inbox_items_unread").ifNotExists().on("inbox_items").columns(["user_id", "read_at"]).execute();
    },
  },
  {
    // One review per member and workspace: a later review replaces the earlier one.
    name: "002_one_review_per_member",
    async up(db) {
      await sql`DELETE FROM reviews WHERE id NOT IN (SELECT MAX(id) FROM reviews GROUP BY workspace_id, user_id)`.execute(db);
      await db.schema.createIndex("reviews_one_per_member").on("reviews").unique().columns(["workspace_id", "user_id"]).execute();
    },
  },
];
