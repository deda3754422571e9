import { randomUUID } from "node:crypto";
import type { Database } from "better-sqlite3";

/** A member is asked for a review once they have been in the workspace this long. */
export const REVIEW_AFTER_MS = 7 * 24 * 60 * 60 * 1000;

export interface ReviewFields {
  workspaceId: string;
  stars: number;
  comment: string;
  role: string;
}

/** The records behind the shell's badges, banner and prompt. */
export class ShellStore {
  constructor(private readonly db: Database) {}

  emergencyOf(userId: string): { status: string; since: number | null } {
    const row = this.db.prepare("SELECT status, since FROM emergency_states WHERE user_id = ?").get(userId) as { status: string; since: number } | undefined;
    return row ?? { status: "ACTIVE", since: null };
  }

  setEmergency(userId: string, status: "ACTIVE" | "OFFLINE_EMERGENCY", now: number): void {
    this.db
      .prepare("INSERT INTO emergency_states (user_id, status, since) VALUES (?, ?, ?) ON CONFLICT (user_id) DO UPDATE SET status = excluded.status, since = excluded.since")
      .run(userId, status, now);
  }

  /** True when someone may lift the user's emergency: the user, or an owner or admin of a workspace the user is in. */
  mayClearEmergencyOf(callerId: string, userId: string): boolean {
    if (callerId === userId) return true;
    const row = this.db
      .prepare(
        `SELECT 1 FROM memberships manager JOIN memberships member ON member.workspace_id = manager.workspace_id
         WHERE manager.user_id = ? AND manager.role IN ('OWNER', 'ADMIN') AND member.user_id = ? LIMIT 1`,
      )
      .get(callerId, userId);
    return row !== undefined;
  }

  membership(workspaceId: string, userId: string): { role: string; functionLabel: string | null; since: number; workspaceName: string } | undefined {
    return this.db
      .prepare(
        `SELECT m.role AS role, m.function_label AS functionLabel, m.created_at AS since, w.name AS workspaceName
         FROM memberships m JOIN workspaces w ON w.id = m.workspace_id WHERE m.workspace_id = ? AND m.user_id = ?`,
      )
      .get(workspaceId, userId) as { role: string; functionLabel: string | null; since: number; workspaceName: string } | undefined;
  }

  hasReviewed(workspaceId: string, userId: string): boolean {
    return this.db.prepare("SELECT 1 FROM reviews WHERE workspace_id = ? AND user_id = ? LIMIT 1").get(workspaceId, userId) !== undefined;
  }

  addReview(userId: string, review: ReviewFields, now: number): void {
    this.db
      .prepare("INSERT INTO reviews (user_id, workspace_id, stars, comment, role, created_at) VALUES (?, ?, ?, ?, ?, ?)")
      .run(userId, review.workspaceId, review.stars, review.comment, review.role, now);
  }

  unreadInbox(userId: string): number {
    const row = this.db.prepare("SELECT COUNT(*) AS n FROM inbox_items WHERE user_id = ? AND read_at IS NULL").get(userId) as { n: number };
    return row.n;
  }

  /** Test control: makes the user's unread inbox hold exactly `count` items. */
  setUnreadInbox(userId: string, count: number, now: number): void {
    const insert = this.db.prepare("INSERT INTO inbox_items (id, user_id, title, created_at) VALUES (?, ?, ?, ?)");
    this.db.transaction(() => {
      this.db.prepare("DELETE FROM inbox_items WHERE user_id = ? AND read_at IS NULL").run(userId);
      for (let i = 0; i < count; i++) insert.run(randomUUID(), userId, `Aviso ${i + 1}`, now + i);
    })();
  }

  conversationsOf(userId: string): { id: string; workspaceId: string | null; title: string | null; lastMessageAt: number | null; unreadCount: number }[] {
    return this.db
      .prepare(
        `SELECT c.id AS id, c.workspace_id AS workspaceId, c.title AS title, c.last_message_at AS lastMessageAt, cm.unread_count AS unreadCount
         FROM conversations c JOIN conversation_members cm ON cm.conversation_id = c.id
         WHERE cm.user_id = ? ORDER BY COALESCE(c.last_message_at, c.created_at) DESC`,
      )
      .all(userId) as { id: string; workspaceId: string | null; title: string | null; lastMessageAt: number | null; unreadCount: number }[];
  }

  clientsOf(workspaceId: string): unknown[] {
    return this.db
      .prepare("SELECT id, workspace_id AS workspaceId, name, ig_username AS igUsername, ig_user_id AS igUserId, created_at AS createdAt FROM clients WHERE workspace_id = ? ORDER BY name")
      .all(workspaceId);
  }

  tasksOf(workspaceId: string): unknown[] {
    const rows = this.db
      .prepare(
        "SELECT id, workspace_id AS workspaceId, title, status, client_name AS clientName, meta_json AS metaJson, created_at AS createdAt, updated_at AS updatedAt FROM tasks WHERE workspace_id = ? ORDER BY created_at",
      )
      .all(workspaceId) as { metaJson: string }[];
    return rows.map(({ metaJson, ...task }) => ({ ...task, meta: JSON.parse(metaJson) as unknown }));
  }
}
