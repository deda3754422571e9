import type { Queryable } from "../db/engine.ts";
import { randomUUID } from "node:crypto";

export type Decision = "APPROVED" | "DENIED";

/** Requests to join a workspace, made from its no-access screen and decided by its owner or an administrator. */
export class AccessRequestStore {
  constructor(private readonly db: Queryable) {}

  /** Records the request; asking again while one is pending keeps the first. */
  async request(workspaceId: string, userId: string, now: number): Promise<string> {
    const pending = await this.db
      .selectFrom("access_requests")
      .select("id")
      .where("workspace_id", "=", workspaceId)
      .where("user_id", "=", userId)
      .where("status", "=", "PENDING")
      .executeTakeFirst();
    if (pending) return pending.id;
    const id = `ar-${randomUUID()}`;
    await this.db.insertInto("access_requests").values({ id, workspace_id: workspaceId, user_id: userId, status: "PENDING", created_at: now }).execute();
    return id;
  }

  /** When the user's latest denied request to this workspace was decided, if ever. */
  async lastDenialAt(workspaceId: string, userId: string): Promise<number | undefined> {
    const row = await this.db
      .selectFrom("access_requests")
      .select("decided_at")
      .where("workspace_id", "=", workspaceId)
      .where("user_id", "=", userId)
      .where("status", "=", "DENIED")
      .orderBy("decided_at", "desc")
      .executeTakeFirst();
    return row?.decided_at ?? undefined;
  }

  /** The workspace's undecided requests, oldest first, with who asked. */
  async pending(workspaceId: string) {
    const rows = await this.db
      .selectFrom("access_requests as r")
      .innerJoin("users as u", "u.id", "r.user_id")
      .select(["r.id", "u.name", "u.email", "u.avatar_url"])
      .where("r.workspace_id", "=", workspaceId)
      .where("r.status", "=", "PENDING")
      .orderBy("r.created_at")
      .orderBy("r.id")
      .execute();
    return rows.map((row) => ({ id: row.id, requester: { name: row.name, email: row.email, avatarUrl: row.avatar_url } }));
  }

  /** The requester of an undecided request of this workspace, or undefined. */
  async pendingRequester(workspaceId: string, requestId: string): Promise<string | undefined> {
    const row = await this.db
      .selectFrom("access_requests")
      .select("user_id")
      .where("id", "=", requestId)
      .where("workspace_id", "=", workspaceId)
      .where("status", "=", "PENDING")
      .executeTakeFirst();
    return row?.user_id;
  }

  async decide(requestId: string, decision: Decision, deciderId: string, now: number): Promise<void> {
    await this.db
      .updateTable("access_requests")
      .set({ status: decision, decided_at: now, decided_by: deciderId })
      .where("id", "=", requestId)
      .where("status", "=", "PENDING")
      .execute();
  }
}
