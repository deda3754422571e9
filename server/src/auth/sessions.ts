import type { Database } from "better-sqlite3";
import { hashSecret, newSecret } from "../security/tokens.ts";

const SESSION_LIFETIME_MS = 30 * 24 * 60 * 60 * 1000;
const DEVICE_LIFETIME_MS = 30 * 24 * 60 * 60 * 1000;

/** Sessions and remembered devices. Only hashes of their tokens are stored. */
export class SessionStore {
  constructor(private readonly db: Database) {}

  /** Opens a session; the returned token is shown to the client once and never stored. */
  open(userId: string, now: number): string {
    const token = newSecret();
    this.db
      .prepare("INSERT INTO sessions (user_id, token_hash, created_at, expires_at) VALUES (?, ?, ?, ?)")
      .run(userId, hashSecret(token), now, now + SESSION_LIFETIME_MS);
    return token;
  }

  /** The user of a live session token, or undefined for an unknown, expired or revoked one. */
  userOf(token: string, now: number): string | undefined {
    const row = this.db
      .prepare("SELECT user_id FROM sessions WHERE token_hash = ? AND revoked_at IS NULL AND expires_at > ?")
      .get(hashSecret(token), now) as { user_id: string } | undefined;
    return row?.user_id;
  }

  /** Remembers a device for the user; its token lets that user skip the e-mail code. */
  rememberDevice(userId: string, label: string, now: number): string {
    const token = newSecret();
    this.db
      .prepare("INSERT INTO devices (user_id, token_hash, label, created_at, expires_at) VALUES (?, ?, ?, ?, ?)")
      .run(userId, hashSecret(token), label, now, now + DEVICE_LIFETIME_MS);
    return token;
  }

  /** True only when the device token is live and was issued to this very user. */
  isRememberedDevice(userId: string, token: string, now: number): boolean {
    const row = this.db
      .prepare("SELECT 1 AS ok FROM devices WHERE token_hash = ? AND user_id = ? AND revoked_at IS NULL AND expires_at > ?")
      .get(hashSecret(token), userId, now);
    return row !== undefined;
  }

  /** Ends every session and forgets every remembered device of the user. */
  revokeAll(userId: string, now: number): void {
    this.db.transaction(() => {
      this.db.prepare("UPDATE sessions SET revoked_at = ? WHERE user_id = ? AND revoked_at IS NULL").run(now, userId);
      this.db.prepare("UPDATE devices SET revoked_at = ? WHERE user_id = ? AND revoked_at IS NULL").run(now, userId);
    })();
  }
}
