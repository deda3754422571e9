import type { Queryable } from "../db/engine.ts";
import { hashSecret, newSecret } from "../security/tokens.ts";

const SESSION_LIFETIME_MS = 30 * 24 * 60 * 60 * 1000;
const DEVICE_LIFETIME_MS = 30 * 24 * 60 * 60 * 1000;

/** Sessions and remembered devices. Only hashes of their tokens are stored. */
export class SessionStore {
  constructor(private readonly db: Queryable) {}

  /** Opens a session; the returned token is shown to the client once and never stored. */
  async open(userId: string, now: number): Promise<string> {
    const token = newSecret();
    await this.db
      .insertInto("sessions")
      .values({ user_id: userId, token_hash: hashSecret(token), created_at: now, expires_at: now + SESSION_LIFETIME_MS })
      .execute();
    return token;
  }

  /** The user of a live session token, or undefined for an unknown, expired or revoked one. */
  async userOf(token: string, now: number): Promise<string | undefined> {
    const row = await this.db
      .selectFrom("sessions")
      .select("user_id")
      .where("token_hash", "=", hashSecret(token))
      .where("revoked_at", "is", null)
      .where("expires_at", ">", now)
      .executeTakeFirst();
    return row?.user_id;
  }

  /** Remembers a device for the user; its token lets that user skip the e-mail code. */
  async rememberDevice(userId: string, label: string, now: number): Promise<string> {
    const token = newSecret();
    await this.db
      .insertInto("devices")
      .values({ user_id: userId, token_hash: hashSecret(token), label, created_at: now, expires_at: now + DEVICE_LIFETIME_MS })
      .execute();
    return token;
  }

  /** True only when the device token is live and was issued to this very user. */
  async isRememberedDevice(userId: string, token: string, now: number): Promise<boolean> {
    const row = await this.db
      .selectFrom("devices")
      .select("id")
      .where("token_hash", "=", hashSecret(token))
      .where("user_id", "=", userId)
      .where("revoked_at", "is", null)
      .where("expires_at", ">", now)
      .executeTakeFirst();
    return row !== undefined;
  }

  /** Ends every session and forgets every remembered device of the user. */
  async revokeAll(userId: string, now: number): Promise<void> {
    await this.db.updateTable("sessions").set({ revoked_at: now }).where("user_id", "=", userId).where("revoked_at", "is", null).execute();
    await this.db.updateTable("devices").set({ revoked_at: now }).where("user_id", "=", userId).where("revoked_at", "is", null).execute();
  }
}
