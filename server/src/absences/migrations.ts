import type { Migration } from "../db/migrate.ts";

export const migrations: Migration[] = [
  {
    name: "001_create_absences",
    async up(db) {
      await db.schema
        .createTable("absences")
        .ifNotExists()
        .addColumn("id", "text", (c) => c.primaryKey())
        .addColumn("user_id", "text", (c) => c.notNull().references("users.id").onDelete("cascade"))
        .addColumn("start_at", "bigint", (c) => c.notNull())
        .addColumn("end_at", "bigint", (c) => c.notNull())
        .addColumn("reason", "text")
        .addColumn("status", "text", (c) => c.notNull())
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .addColumn("decided_by", "text", (c) => c.references("users.id"))
        .addColumn("decided_at", "bigint")
        .execute();
      await db.schema.createIndex("absences_user").ifNotExists().on("absences").column("user_id").execute();
    },
  },
];
