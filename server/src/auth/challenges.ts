import { randomUUID } from "node:crypto";
import type { Queryable } from "../db/engine.ts";
import { hashSecret, newLoginCode, sameHash } from "../security/tokens.ts";

export const CODE_LIFETIME_MS = 10 * 60 * 1000;
/** Wrong codes a challenge survives; the next one locks it. */
export const MAX_FAILED_ATTEMPTS = 5;
export const MAX_RESENDS = 5;

interface ChallengeRow {
  id: string;
  user_id: string;
  code_hash: string;
  expires_at: number;
  failed_attempts: number;
  resends: number;
  consumed_at: number | null;
  closed_at: number | null;
}

export type CodeCheck =
  | { outcome: "ok"; userId: string }
  | { outcome: "unknown" | "used" | "closed" | "locked" | "expired" | "wrong" };

export type ResendResult =
  | { outcome: "ok"; code: string; userId: string }
  | { outcome: "unknown" | "used" | "closed" | "locked" | "too-many" };

export const HOUR_MS = 60 * 60 * 1000;

/**
 * E-mail code challenges: a code is valid for ten minutes, once, and locks after
 * repeated wrong tries. Every change is one conditional UPDATE, so two requests
 * racing on one challenge cannot both spend its last try or both use its code.
 */
export class ChallengeStore {
  constructor(private readonly db: Queryable) {}

  /** Codes issued to the account in the hour before `now`. */
  async issuedInLastHour(userId: string, now: number): Promise<number> {
    const row = await this.db
      .selectFrom("login_challenges")
      .select((eb) => eb.fn.countAll<number | string>().as("n"))
      .where("user_id", "=", userId)
      .where("created_at", ">", now - HOUR_MS)
      .executeTakeFirstOrThrow();
    return Number(row.n);
  }

  /** Opens a new challenge and closes the account's earlier open ones. Call inside a transaction. */
  async create(userId: string, now: number): Promise<{ id: string; code: string }> {
    const id = randomUUID();
    const code = newLoginCode();
    await this.db
      .updateTable("login_challenges")
      .set({ closed_at: now })
      .where("user_id", "=", userId)
      .where("consumed_at", "is", null)
      .where("closed_at", "is", null)
      .execute();
    await this.db
      .insertInto("login_challenges")
      .values({ id, user_id: userId, code_hash: hashSecret(code), created_at: now, expires_at: now + CODE_LIFETIME_MS, closed_at: null })
      .execute();
    return { id, code };
  }

  /** Checks a code and, when right, consumes the challenge so that the code cannot be replayed. */
  async check(id: string, code: string, now: number): Promise<CodeCheck> {
    const row = await this.find(id);
    if (!row) return { outcome: "unknown" };
    if (row.consumed_at !== null) return { outcome: "used" };
    if (row.closed_at !== null) return { outcome: "closed" };
    if (row.failed_attempts >= MAX_FAILED_ATTEMPTS) return { outcome: "locked" };
    if (row.expires_at <= now) return { outcome: "expired" };
    const open = this.db
      .updateTable("login_challenges")
      .where("id", "=", id)
      .where("consumed_at", "is", null)
      .where("closed_at", "is", null)
      .where("failed_attempts", "<", MAX_FAILED_ATTEMPTS);
    if (!sameHash(row.code_hash, hashSecret(code))) {
      const counted = await open.set((eb) => ({ failed_attempts: eb("failed_attempts", "+", 1) })).executeTakeFirst();
      if (counted.numUpdatedRows === 0n) return (await this.find(id))?.closed_at ? { outcome: "closed" } : { outcome: "locked" };
      return { outcome: row.failed_attempts + 1 >= MAX_FAILED_ATTEMPTS ? "locked" : "wrong" };
    }
    const consumed = await open.set({ consumed_at: now }).where("code_hash", "=", row.code_hash).executeTakeFirst();
    if (consumed.numUpdatedRows === 0n) return (await this.find(id))?.closed_at ? { outcome: "closed" } : { outcome: "used" };
    return { outcome: "ok", userId: row.user_id };
  }

  /** A fresh code for the same challenge; wrong tries still count, so resending cannot reset the lock. */
  async resend(id: string, now: number): Promise<ResendResult> {
    const code = newLoginCode();
    const updated = await this.db
      .updateTable("login_challenges")
      .set((eb) => ({ code_hash: hashSecret(code), expires_at: now + CODE_LIFETIME_MS, resends: eb("resends", "+", 1) }))
      .where("id", "=", id)
      .where("consumed_at", "is", null)
      .where("closed_at", "is", null)
      .where("failed_attempts", "<", MAX_FAILED_ATTEMPTS)
      .where("resends", "<", MAX_RESENDS)
      .executeTakeFirst();
    const row = await this.find(id);
    if (!row) return { outcome: "unknown" };
    if (updated.numUpdatedRows > 0n) return { outcome: "ok", code, userId: row.user_id };
    if (row.consumed_at !== null) return { outcome: "used" };
    if (row.closed_at !== null) return { outcome: "closed" };
    if (row.failed_attempts >= MAX_FAILED_ATTEMPTS) return { outcome: "locked" };
    return { outcome: "too-many" };
  }

  private async find(id: string): Promise<ChallengeRow | undefined> {
    return this.db
      .selectFrom("login_challenges")
      .select(["id", "user_id", "code_hash", "expires_at", "failed_attempts", "resends", "consumed_at", "closed_at"])
      .where("id", "=", id)
      .executeTakeFirst();
  }
}
