import { sql } from "kysely";
import type { Queryable } from "../db/engine.ts";

export class ConversationStore {
  constructor(private readonly db: Queryable) {}

  /** The conversations the user takes part in, most recent first, with their unread count. */
  async ofUser(userId: string) {
    const rows = await this.db
      .selectFrom("conversations as c")
      .innerJoin("conversation_members as cm", "cm.conversation_id", "c.id")
      .select(["c.id", "c.workspace_id", "c.title", "c.last_message_at", "cm.unread_count"])
      .where("cm.user_id", "=", userId)
      .orderBy(sql`COALESCE(c.last_message_at, c.created_at)`, "desc")
      .execute();
    return rows.map((row) => ({
      id: row.id,
      workspaceId: row.workspace_id,
      title: row.title,
      lastMessageAt: row.last_message_at,
      unreadCount: row.unread_count,
    }));
  }
}
