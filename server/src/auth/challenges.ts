import { randomUUID } from "node:crypto";
import type { Database } from "better-sqlite3";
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
}

export type CodeCheck =
  | { outcome: "ok"; userId: string }
  | { outcome: "unknown" | "used" | "locked" | "expired" | "wrong" };

export type ResendResult = { outcome: "ok"; code: string; userId: string } | { outcome: "unknown" | "used" | "locked" | "too-many" };

/** E-mail code challenges: a code is valid for ten minutes, once, and locks after repeated wrong tries. */
export class ChallengeStore {
  constructor(private readonly db: Database) {}

  create(userId: string, now: number): { id: string; code: string } {
    const id = randomUUID();
    const code = newLoginCode();
    this.db
      .prepare("INSERT INTO login_challenges (id, user_id, code_hash, created_at, expires_at) VALUES (?, ?, ?, ?, ?)")
      .run(id, userId, hashSecret(code), now, now + CODE_LIFETIME_MS);
    return { id, code };
  }

  /** Checks a code and, when right, consumes the challenge so that the code cannot be replayed. */
  check(id: string, code: string, now: number): CodeCheck {
    return this.db.transaction((): CodeCheck => {
      const row = this.find(id);
      if (!row) return { outcome: "unknown" };
      if (row.consumed_at !== null) return { outcome: "used" };
      if (row.failed_attempts >= MAX_FAILED_ATTEMPTS) return { outcome: "locked" };
      if (row.expires_at <= now) return { outcome: "expired" };
      if (!sameHash(row.code_hash, hashSecret(code))) {
        this.db.prepare("UPDATE login_challenges SET failed_attempts = failed_attempts + 1 WHERE id = ?").run(id);
        return { outcome: row.failed_attempts + 1 >= MAX_FAILED_ATTEMPTS ? "locked" : "wrong" };
      }
      this.db.prepare("UPDATE login_challenges SET consumed_at = ? WHERE id = ?").run(now, id);
      return { outcome: "ok", userId: row.user_id };
    })();
  }

  /** A fresh code for the same challenge; wrong tries still count, so resending cannot reset the lock. */
  resend(id: string, now: number): ResendResult {
    return this.db.transaction((): ResendResult => {
      const row = this.find(id);
      if (!row) return { outcome: "unknown" };
      if (row.consumed_at !== null) return { outcome: "used" };
      if (row.failed_attempts >= MAX_FAILED_ATTEMPTS) return { outcome: "locked" };
      if (row.resends >= MAX_RESENDS) return { outcome: "too-many" };
      const code = newLoginCode();
      this.db
        .prepare("UPDATE login_challenges SET code_hash = ?, expires_at = ?, resends = resends + 1 WHERE id = ?")
        .run(hashSecret(code), now + CODE_LIFETIME_MS, id);
      return { outcome: "ok", code, userId: row.user_id };
    })();
  }

  private find(id: string): ChallengeRow | undefined {
    return this.db
      .prepare("SELECT id, user_id, code_hash, expires_at, failed_attempts, resends, consumed_at FROM login_challenges WHERE id = ?")
      .get(id) as ChallengeRow | undefined;
  }
}
