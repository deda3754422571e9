import type { Migration } from "../db/migrate.ts";

export const migrations: Migration[] = [
  {
    // The shell's first inbox table held only a title and a read time.
    name: "001_item_details_and_prefs",
    async up(db) {
      const add = (column: string, type: "text" | "bigint", notNullDefault?: string) =>
        db.schema
          .alterTable("inbox_items")
          .addColumn(column, type, (c) => (notNullDefault === undefined ? c : c.notNull().defaultTo(notNullDefault)))
          .execute();
      await add("type", "text", "system.notice");
      await add("priority", "text");
      await add("actor_id", "text");
      await add("cta_url", "text");
      await add("cta_label", "text");
      await add("data_json", "text", "{}");
      await add("archived_at", "bigint");
      await db.schema.createIndex("inbox_items_newest").ifNotExists().on("inbox_items").columns(["user_id", "created_at"]).execute();
      await db.schema
        .createTable("notification_prefs")
        .ifNotExists()
        .addColumn("user_id", "text", (c) => c.primaryKey().references("users.id").onDelete("cascade"))
        .addColumn("prefs_json", "text", (c) => c.notNull())
        .addColumn("updated_at", "bigint", (c) => c.notNull())
        .execute();
    },
  },
];
