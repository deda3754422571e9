import { sql } from "kysely";
import { columnNames } from "../db/tableInfo.ts";
import type { Migration } from "../db/migrate.ts";

export const migrations: Migration[] = [
  {
    name: "001_create_workspaces_memberships_access_requests",
    async up(db) {
      await db.schema
        .createTable("workspaces")
        .ifNotExists()
        .addColumn("id", "text", (c) => c.primaryKey())
        .addColumn("name", "text", (c) => c.notNull())
        .addColumn("slug", "text")
        .addColumn("kind", "text", (c) => c.notNull().check(sql`kind IN ('AGENCY', 'CLIENT', 'FREELANCER')`))
        .addColumn("theme_logo_url", "text")
        .addColumn("theme_primary_color", "text")
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .execute();
      await db.schema
        .createTable("memberships")
        .ifNotExists()
        .addColumn("workspace_id", "text", (c) => c.notNull().references("workspaces.id").onDelete("cascade"))
        .addColumn("user_id", "text", (c) => c.notNull().references("users.id").onDelete("cascade"))
        .addColumn("role", "text", (c) => c.notNull().check(sql`role IN ('OWNER', 'ADMIN', 'DESIGNER', 'PUBLICITARIO', 'MEMBER')`))
        .addColumn("function_label", "text")
        .addColumn("can_confirm_disputes", "integer", (c) => c.notNull().defaultTo(0))
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .addPrimaryKeyConstraint("memberships_pk", ["workspace_id", "user_id"])
        .execute();
      await db.schema
        .createTable("access_requests")
        .ifNotExists()
        .addColumn("id", "text", (c) => c.primaryKey())
        .addColumn("workspace_id", "text", (c) => c.notNull().references("workspaces.id").onDelete("cascade"))
        .addColumn("user_id", "text", (c) => c.notNull().references("users.id").onDelete("cascade"))
        .addColumn("status", "text", (c) => c.notNull().check(sql`status IN ('PENDING', 'APPROVED', 'DENIED')`))
        .addColumn("created_at", "bigint", (c) => c.notNull())
        .addColumn("decided_at", "bigint")
        .addColumn("decided_by", "text", (c) => c.references("users.id").onDelete("set null"))
        .execute();
      await db.schema
        .createIndex("access_requests_by_workspace")
        .ifNotExists()
        .on("access_requests")
        .columns(["workspace_id", "status"])
        .execute();
    },
  },
  {
    // Brand and visibility settings, added after the first release: a file
    // written before them gains the columns and keeps its rows.
    name: "002_add_workspace_settings",
    async up(db, dialect) {
      const has = new Set(await columnNames(db, dialect, "workspaces"));
      if (!has.has("custom_domain")) await db.schema.alterTable("workspaces").addColumn("custom_domain", "text").execute();
      if (!has.has("white_label_enabled")) {
        await db.schema.alterTable("workspaces").addColumn("white_label_enabled", "integer", (c) => c.notNull().defaultTo(0)).execute();
      }
      if (!has.has("designers_see_only_assigned_tasks")) {
        await db.schema
          .alterTable("workspaces")
          .addColumn("designers_see_only_assigned_tasks", "integer", (c) => c.notNull().defaultTo(0))
          .execute();
      }
    },
  },
  {
    // A custom domain points at one workspace, whatever its letter case. Earlier
    // files could hold the same domain twice: the older claim keeps it.
    name: "003_unique_custom_domain",
    async up(db) {
      await sql`UPDATE workspaces SET custom_domain = lower(custom_domain) WHERE custom_domain IS NOT NULL`.execute(db);
      await sql`UPDATE workspaces SET custom_domain = NULL
                WHERE custom_domain IS NOT NULL AND EXISTS (
                  SELECT 1 FROM workspaces older WHERE older.custom_domain = workspaces.custom_domain
                    AND (older.created_at < workspaces.created_at OR (older.created_at = workspaces.created_at AND older.id < workspaces.id)))`.execute(db);
      await db.schema.createIndex("workspaces_custom_domain_unique").on("workspaces").unique().expression(sql`lower(custom_domain)`).execute();
    },
  },
];
