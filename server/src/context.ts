import type { Db, Dialect } from "./db/engine.ts";
import type { RateLimits } from "./http/rateLimits.ts";
import type { Passwords } from "./security/passwords.ts";
import type { DomainEvents } from "./events.ts";
import type { ObjectStore } from "./objectstore/index.ts";
import type { Outbox } from "./testing/outbox.ts";

/** What every family needs: the data, the clock, the launch settings and the hooks to the rest of the server. */
export interface ServerContext {
  db: Db;
  dialect: Dialect;
  now: () => number;
  /** True when started for development tests: the test controls (under TEST_PREFIX) answer. */
  testControls: boolean;
  /** Present only with test controls on. */
  outbox: Outbox | undefined;
  /** Serves the development stand-in for Google sign-in (signs in without a password: this machine only). */
  oauthStandIn: boolean;
  /** Folder with the desktop update manifest and installers; unset means no update is published. */
  updatesDir: string | undefined;
  /** Password hashing at the server's cost. */
  passwords: Passwords;
  /** Abuse limits (generous with test controls on, unless a test sets them). */
  rateLimits: RateLimits;
  /** Where e-mail codes are shown in place of sending mail. */
  log: (line: string) => void;
  /** The user of a live session token (also for socket handshakes), or undefined. */
  sessionUser: (token: string) => Promise<string | undefined>;
  /** Called after a user's sessions were revoked, so live sockets can be closed too. */
  onSessionsRevoked: (userId: string) => void;
  /** Domain events of this server (task changes for the inbox). */
  events: DomainEvents;
  /** The bucket for server-kept files (task art); undefined keeps them in memory (tests). */
  objectStore: ObjectStore | undefined;
}
