/** A public link to a client's feed; only the SHA-256 of its token is kept. */
export interface FeedShareLinkTable {
  token_hash: string;
  client_id: string;
  workspace_id: string;
  /** scrypt hash of the link's password, when it has one. */
  password_hash: string | null;
  approval_due_at: string | null;
  created_by: string;
  created_at: number;
  expires_at: number;
  disabled_at: number | null;
}

declare module "../db/tables.ts" {
  interface Tables {
    feed_share_links: FeedShareLinkTable;
  }
}
