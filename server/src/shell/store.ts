import type { Queryable } from "../db/engine.ts";

/** A member is asked for a review once they have been in the workspace this long. */
export const REVIEW_AFTER_MS = 7 * 24 * 60 * 60 * 1000;

export interface ReviewFields {
  workspaceId: string;
  stars: number;
  comment: string;
  role: string;
}

export type EmergencyStatus = "ACTIVE" | "OFFLINE_EMERGENCY";

/** The records behind the shell's banner and prompt. */
export class ShellStore {
  constructor(private readonly db: Queryable) {}

  async emergencyOf(userId: string): Promise<{ status: string; since: number | null }> {
    const row = await this.db.selectFrom("emergency_states").select(["status", "since"]).where("user_id", "=", userId).executeTakeFirst();
    return row ?? { status: "ACTIVE", since: null };
  }

  async setEmergency(userId: string, status: EmergencyStatus, now: number): Promise<void> {
    await this.db
      .insertInto("emergency_states")
      .values({ user_id: userId, status, since: now })
      .onConflict((oc) => oc.column("user_id").doUpdateSet({ status, since: now }))
      .execute();
  }

  /** True when someone may lift the user's emergency: the user, or an owner or admin of a workspace the user is in. */
  async mayClearEmergencyOf(callerId: string, userId: string): Promise<boolean> {
    if (callerId === userId) return true;
    const row = await this.db
      .selectFrom("memberships as manager")
      .innerJoin("memberships as member", "member.workspace_id", "manager.workspace_id")
      .select("manager.workspace_id")
      .where("manager.user_id", "=", callerId)
      .where("manager.role", "in", ["OWNER", "ADMIN"])
      .where("member.user_id", "=", userId)
      .executeTakeFirst();
    return row !== undefined;
  }

  async membership(workspaceId: string, userId: string) {
    const row = await this.db
      .selectFrom("memberships as m")
      .innerJoin("workspaces as w", "w.id", "m.workspace_id")
      .select(["m.role", "m.function_label", "m.created_at", "w.name"])
      .where("m.workspace_id", "=", workspaceId)
      .where("m.user_id", "=", userId)
      .executeTakeFirst();
    return row && { role: row.role, functionLabel: row.function_label, since: row.created_at, workspaceName: row.name };
  }

  async hasReviewed(workspaceId: string, userId: string): Promise<boolean> {
    const row = await this.db.selectFrom("reviews").select("id").where("workspace_id", "=", workspaceId).where("user_id", "=", userId).executeTakeFirst();
    return row !== undefined;
  }

  /** Records the member's review of the workspace, replacing their earlier one. */
  async saveReview(userId: string, review: ReviewFields, now: number): Promise<void> {
    const fields = { stars: review.stars, comment: review.comment, role: review.role, created_at: now };
    await this.db
      .insertInto("reviews")
      .values({ user_id: userId, workspace_id: review.workspaceId, ...fields })
      .onConflict((oc) => oc.columns(["workspace_id", "user_id"]).doUpdateSet(fields))
      .execute();
  }
}
