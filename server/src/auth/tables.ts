import type { Generated } from "kysely";

// Secrets (session, device and code tokens) are stored only as SHA-256 hashes.
export interface SessionTable {
  id: Generated<number>;
  user_id: string;
  token_hash: string;
  created_at: number;
  expires_at: number;
  revoked_at: number | null;
}

export interface DeviceTable {
  id: Generated<number>;
  user_id: string;
  token_hash: string;
  label: string;
  created_at: number;
  expires_at: number;
  revoked_at: number | null;
}

export interface LoginChallengeTable {
  id: string;
  user_id: string;
  code_hash: string;
  created_at: number;
  expires_at: number;
  failed_attempts: Generated<number>;
  resends: Generated<number>;
  consumed_at: number | null;
  /** Set when a newer code replaced this one. */
  closed_at: number | null;
}

declare module "../db/tables.ts" {
  interface Tables {
    sessions: SessionTable;
    devices: DeviceTable;
    login_challenges: LoginChallengeTable;
  }
}
