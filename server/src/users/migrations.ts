import { sql } from "kysely";
import type { Migration } from "../db/migrate.ts";

export const migrations: Migration[] = [
  {
    name: "001_create_users",
    async up(db) {
      await db.schema
        .createTable("users")
        .ifNotExists()
        .addColumn("id", "text", (c) => c.primaryKey())
        .addColumn("email", "text", (c) => c.notNull())
        .addColumn("name", "text", (c) => c.notNull())
        .addColumn("password_hash", "text", (c) => c.notNull())
        .addColumn("avatar_url", "text")
        .addColumn("platform_role", "text")
        .addColumn("features_json", "text", (c) => c.notNull().defaultTo("{}"))
        .addColumn("bio", "text")
        .addColumn("areas_json", "text", (c) => c.notNull().defaultTo("[]"))
        .addColumn("portfolio_url", "text")
        .addColumn("cursor_color", "text")
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .execute();
      // One account per address whatever its letter case, on both engines.
      await db.schema.createIndex("users_email_unique").ifNotExists().on("users").unique().expression(sql`lower(email)`).execute();
    },
  },
];
