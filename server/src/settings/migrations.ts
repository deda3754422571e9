import type { Migration } from "../db/migrate.ts";

export const migrations: Migration[] = [
  {
    name: "001_create_settings",
    async up(db) {
      await db.schema
        .createTable("settings")
        .ifNotExists()
        .addColumn("key", "text", (c) => c.primaryKey())
        .addColumn("value", "text", (c) => c.notNull())
        .execute();
    },
  },
];
