import type { Database } from "better-sqlite3";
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
  constructor(private readonly db: Database) {}

  /** The invite for a token when it can still be used: known, not expired, not yet accepted. */
  usable(token: string, now: number): InviteRow | undefined {
    const row = this.db
      .prepare(
        `SELECT i.token_hash, i.workspace_id, w.name AS workspace_name, i.role, i.email, i.functions_json, i.expires_at, i.accepted_at
         FROM invites i JOIN workspaces w ON w.id = i.workspace_id
         WHERE i.token_hash = ?`,
      )
      .get(hashSecret(token)) as InviteRow | undefined;
    if (!row || row.accepted_at !== null || row.expires_at <= now) return undefined;
    return row;
  }

  /** Issues an invite; the token is shown to the inviter once and only its hash is kept. */
  create(fields: { workspaceId: string; role: string; email: string | null }, now: number): string {
    const token = newSecret();
    this.db
      .prepare(
        `INSERT INTO invites (token_hash, workspace_id, role, email, functions_json, created_at, expires_at)
         VALUES (?, ?, ?, ?, '[]', ?, ?)`,
      )
      .run(hashSecret(token), fields.workspaceId, fields.role, fields.email, now, now + INVITE_LIFETIME_MS);
    return token;
  }

  /** Marks the invite used; false when someone else used it first. */
  markAccepted(tokenHash: string, userId: string, now: number): boolean {
    const result = this.db
      .prepare("UPDATE invites SET accepted_by = ?, accepted_at = ? WHERE token_hash = ? AND accepted_at IS NULL")
      .run(userId, now, tokenHash);
    return result.changes === 1;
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
