import { autoId } from "../db/columns.ts";
import type { Migration } from "../db/migrate.ts";

export const migrations: Migration[] = [
  {
    name: "001_create_sessions_devices_challenges",
    async up(db, dialect) {
      await db.schema
        .createTable("sessions")
        .ifNotExists()
        .$call(autoId(dialect))
        .addColumn("user_id", "text", (c) => c.notNull().references("users.id").onDelete("cascade"))
        .addColumn("token_hash", "text", (c) => c.notNull().unique())
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .addColumn("expires_at", "bigint", (c) => c.notNull())
        .addColumn("revoked_at", "bigint")
        .execute();
      await db.schema
        .createTable("devices")
        .ifNotExists()
        .$call(autoId(dialect))
        .addColumn("user_id", "text", (c) => c.notNull().references("users.id").onDelete("cascade"))
        .addColumn("token_hash", "text", (c) => c.notNull().unique())
        .addColumn("label", "text", (c) => c.notNull())
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .addColumn("expires_at", "bigint", (c) => c.notNull())
        .addColumn("revoked_at", "bigint")
        .execute();
      await db.schema
        .createTable("login_challenges")
        .ifNotExists()
        .addColumn("id", "text", (c) => c.primaryKey())
        .addColumn("user_id", "text", (c) => c.notNull().references("users.id").onDelete("cascade"))
        .addColumn("code_hash", "text", (c) => c.notNull())
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .addColumn("expires_at", "bigint", (c) => c.notNull())
        .addColumn("failed_attempts", "integer", (c) => c.notNull().defaultTo(0))
        .addColumn("resends", "integer", (c) => c.notNull().defaultTo(0))
        .addColumn("consumed_at", "bigint")
        .execute();
    },
  },
  {
    // A new code closes the account's earlier ones, so only the latest can be guessed at.
    name: "002_add_challenge_closed_at",
    async up(db) {
      await db.schema.alterTable("login_challenges").addColumn("closed_at", "bigint").execute();
      await db.schema.createIndex("login_challenges_by_user").ifNotExists().on("login_challenges").columns(["user_id", "created_at"]).execute();
    },
  },
];
