import type { Queryable } from "../db/engine.ts";
import { hashSecret, newSecret } from "../security/tokens.ts";

/** How long an invite link works. */
export const INVITE_LIFETIME_MS = 7 * 24 * 60 * 60 * 1000;

export interface InviteRow {
  token_hash: string;
  workspace_id: string;
  workspace_name: string;
  role: string;
  email: string | null;
  functions_json: string;
  expires_at: number;
  accepted_at: number | null;
}

export class InviteStore {
  constructor(private readonly db: Queryable) {}

  /** The invite for a token when it can still be used: known, not expired, not yet accepted. */
  async usable(token: string, now: number): Promise<InviteRow | undefined> {
    const row = await this.db
      .selectFrom("invites as i")
      .innerJoin("workspaces as w", "w.id", "i.workspace_id")
      .select(["i.token_hash", "i.workspace_id", "w.name as workspace_name", "i.role", "i.email", "i.functions_json", "i.expires_at", "i.accepted_at"])
      .where("i.token_hash", "=", hashSecret(token))
      .executeTakeFirst();
    if (!row || row.accepted_at !== null || row.expires_at <= now) return undefined;
    return row;
  }

  /** Issues an invite; the token is shown to the inviter once and only its hash is kept. */
  async create(fields: { workspaceId: string; role: string; email: string | null }, now: number): Promise<string> {
    const token = newSecret();
    await this.db
      .insertInto("invites")
      .values({
        token_hash: hashSecret(token),
        workspace_id: fields.workspaceId,
        role: fields.role,
        email: fields.email,
        created_at: now,
        expires_at: now + INVITE_LIFETIME_MS,
        accepted_by: null,
        accepted_at: null,
      })
      .execute();
    return token;
  }

  /** Marks the invite used; false when someone else used it first. */
  async markAccepted(tokenHash: string, userId: string, now: number): Promise<boolean> {
    const result = await this.db
      .updateTable("invites")
      .set({ accepted_by: userId, accepted_at: now })
      .where("token_hash", "=", tokenHash)
      .where("accepted_at", "is", null)
      .executeTakeFirst();
    return result.numUpdatedRows === 1n;
  }
}

export function inviteFunctions(row: InviteRow): string[] {
  try {
    const value: unknown = JSON.parse(row.functions_json);
    return Array.isArray(value) ? value.filter((f): f is string => typeof f === "string") : [];
  } catch {
    return [];
  }
}
