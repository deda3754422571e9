import type { Queryable } from "../db/engine.ts";
import { brandKitOf } from "./brandKit.ts";

export class ClientStore {
  constructor(private readonly db: Queryable) {}

  /** The workspace's clients, by name. */
  async ofWorkspace(workspaceId: string) {
    const rows = await this.db
      .selectFrom("clients")
      .select(["id", "workspace_id", "name", "ig_username", "ig_user_id", "created_at", "brand_logos", "brand_fonts", "brand_colors", "brand_patterns"])
      .where("workspace_id", "=", workspaceId)
      .orderBy("name")
      .execute();
    return rows.map((row) => ({
      id: row.id,
      workspaceId: row.workspace_id,
      name: row.name,
      igUsername: row.ig_username,
      igUserId: row.ig_user_id,
      // A client can have posts scheduled once either is known.
      connected: Boolean(row.ig_username || row.ig_user_id),
      createdAt: row.created_at,
      ...brandKitOf(row),
    }));
  }
}
