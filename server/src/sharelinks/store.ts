import type { Queryable } from "../db/engine.ts";
import { hashSecret, newSecret } from "../security/tokens.ts";

const DAY_MS = 86_400_000;

export class FeedShareStore {
  constructor(private readonly db: Queryable) {}

  /** Switches off every link of the client still on; gives how many were. */
  async disableAll(clientId: string, now: number): Promise<number> {
    const result = await this.db.updateTable("feed_share_links").set({ disabled_at: now }).where("client_id", "=", clientId).where("disabled_at", "is", null).executeTakeFirst();
    return Number(result.numUpdatedRows);
  }

  /** Issues a link; the token is shown once and only its hash is kept. */
  async create(fields: { clientId: string; workspaceId: string; passwordHash: string | null; approvalDueAt: string | null; createdBy: string; days: number }, now: number): Promise<string> {
    const token = newSecret();
    await this.db
      .insertInto("feed_share_links")
      .values({
        token_hash: hashSecret(token),
        client_id: fields.clientId,
        workspace_id: fields.workspaceId,
        password_hash: fields.passwordHash,
        approval_due_at: fields.approvalDueAt,
        created_by: fields.createdBy,
        created_at: now,
        expires_at: now + fields.days * DAY_MS,
        disabled_at: null,
      })
      .execute();
    return token;
  }

  /** The link of a token while it works: known, not disabled, not expired. */
  async usable(token: string, now: number) {
    const row = await this.db
      .selectFrom("feed_share_links as l")
      .innerJoin("clients as c", "c.id", "l.client_id")
      .select(["l.client_id", "c.name as client_name", "l.password_hash", "l.approval_due_at", "l.expires_at", "l.disabled_at"])
      .where("l.token_hash", "=", hashSecret(token))
      .executeTakeFirst();
    if (!row || row.disabled_at !== null || Number(row.expires_at) <= now) return undefined;
    return row;
  }
}
