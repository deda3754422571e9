import type { Database } from "better-sqlite3";
import { randomUUID } from "node:crypto";

interface PendingRow {
  id: string;
  user_id: string;
  name: string;
  email: string;
  avatar_url: string | null;
}

export type Decision = "APPROVED" | "DENIED";

/** Requests to join a workspace, made from its no-access screen and decided by its owner or an administrator. */
export class AccessRequestStore {
  constructor(private readonly db: Database) {}

  /** Records the request; asking again while one is pending keeps the first. */
  request(workspaceId: string, userId: string, now: number): string {
    const pending = this.db
      .prepare("SELECT id FROM access_requests WHERE workspace_id = ? AND user_id = ? AND status = 'PENDING'")
      .get(workspaceId, userId) as { id: string } | undefined;
    if (pending) return pending.id;
    const id = `ar-${randomUUID()}`;
    this.db
      .prepare("INSERT INTO access_requests (id, workspace_id, user_id, status, created_at) VALUES (?, ?, ?, 'PENDING', ?)")
      .run(id, workspaceId, userId, now);
    return id;
  }

  /** The workspace's undecided requests, oldest first, with who asked. */
  pending(workspaceId: string) {
    const rows = this.db
      .prepare(
        `SELECT r.id, r.user_id, u.name, u.email, u.avatar_url
         FROM access_requests r JOIN users u ON u.id = r.user_id
         WHERE r.workspace_id = ? AND r.status = 'PENDING' ORDER BY r.created_at, r.id`,
      )
      .all(workspaceId) as PendingRow[];
    return rows.map((row) => ({ id: row.id, requester: { name: row.name, email: row.email, avatarUrl: row.avatar_url } }));
  }

  /** The requester of an undecided request of this workspace, or undefined. */
  pendingRequester(workspaceId: string, requestId: string): string | undefined {
    const row = this.db
      .prepare("SELECT user_id FROM access_requests WHERE id = ? AND workspace_id = ? AND status = 'PENDING'")
      .get(requestId, workspaceId) as { user_id: string } | undefined;
    return row?.user_id;
  }

  decide(requestId: string, decision: Decision, deciderId: string, now: number): void {
    this.db
      .prepare("UPDATE access_requests SET status = ?, decided_at = ?, decided_by = ? WHERE id = ? AND status = 'PENDING'")
      .run(decision, now, deciderId, requestId);
  }
}
