import type { Database } from "better-sqlite3";
import type { Outbox } from "./testing/outbox.ts";

/** What every route family needs: the data, the clock, and the hooks to the rest of the server. */
export interface ServerContext {
  db: Database;
  now: () => number;
  /** Present only when the server was started for development tests. */
  outbox: Outbox | undefined;
  /** Where e-mail codes are shown in place of sending mail. */
  log: (line: string) => void;
  /** Called after a user's sessions were revoked, so live sockets can be closed too. */
  onSessionsRevoked: (userId: string) => void;
}
