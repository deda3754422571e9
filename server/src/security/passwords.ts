import { randomBytes, scrypt, timingSafeEqual } from "node:crypto";

// scrypt from node:crypto: a maintained memory-hard password hash that needs no native build.

export interface ScryptCost {
  N: number;
  r: number;
  p: number;
}

/** The shipped strength: N = 2^17, r = 8, p = 1 (about 128 MiB of memory per hash). */
export const DEFAULT_COST: ScryptCost = { N: 2 ** 17, r: 8, p: 1 };

/**
 * WARNING: for servers started with test controls and for unit tests only. Such
 * a server hands every e-mail code to anyone through its outbox, so the hash
 * strength protects nothing there, and full-cost demo hashes would slow every start.
 */
export const TEST_ONLY_COST: ScryptCost = { N: 2 ** 10, r: 8, p: 1 };

const KEY_LENGTH = 32;
// Costs read from stored hashes stay within this, so a tampered row cannot exhaust memory.
const MAX_N = 2 ** 20;

/** scrypt needs 128·N·r bytes; the default limit of node:crypto (32 MiB) is below our cost. */
function memoryFor(cost: ScryptCost): number {
  return 256 * cost.N * cost.r + 16 * 1024 * 1024;
}

function derive(password: string, salt: Buffer, cost: ScryptCost): Promise<Buffer> {
  return new Promise((resolve, reject) => {
    scrypt(password.normalize("NFKC"), salt, KEY_LENGTH, { ...cost, maxmem: memoryFor(cost) }, (error, key) =>
      error ? reject(error) : resolve(key),
    );
  });
}

function parse(stored: string): { cost: ScryptCost; salt: Buffer; key: Buffer } | undefined {
  const [scheme, n, r, p, saltText, keyText] = stored.split("$");
  const cost = { N: Number(n), r: Number(r), p: Number(p) };
  if (scheme !== "scrypt" || !saltText || !keyText) return undefined;
  if (![cost.N, cost.r, cost.p].every(Number.isInteger) || cost.N < 2 || cost.N > MAX_N || cost.r < 1 || cost.r > 32 || cost.p < 1 || cost.p > 16) {
    return undefined;
  }
  return { cost, salt: Buffer.from(saltText, "base64"), key: Buffer.from(keyText, "base64") };
}

/**
 * Password hashing at one cost. Hashes are self-describing
 * ("scrypt$N$r$p$salt$key", salt and key in base64), so older ones still verify
 * and can be upgraded at the next sign-in (needsRehash).
 */
export class Passwords {
  private decoy: Promise<string> | undefined;

  /** WARNING: a lower cost than DEFAULT_COST is for tests only. */
  constructor(readonly cost: ScryptCost = DEFAULT_COST) {}

  async hash(password: string): Promise<string> {
    const salt = randomBytes(16);
    const key = await derive(password, salt, this.cost);
    return ["scrypt", this.cost.N, this.cost.r, this.cost.p, salt.toString("base64"), key.toString("base64")].join("$");
  }

  /** True when the password matches the stored hash; a malformed hash never matches. */
  async verify(password: string, stored: string): Promise<boolean> {
    const parsed = parse(stored);
    if (!parsed) return false;
    const key = await derive(password, parsed.salt, parsed.cost);
    return key.length === parsed.key.length && timingSafeEqual(key, parsed.key);
  }

  /** True when the stored hash is weaker than the current cost (or not ours at all). */
  needsRehash(stored: string): boolean {
    const parsed = parse(stored);
    return !parsed || parsed.cost.N < this.cost.N || parsed.cost.r < this.cost.r || parsed.cost.p < this.cost.p;
  }

  /**
   * Checks a password against a throw-away hash, so that an unknown e-mail takes
   * as long to refuse as a wrong password and the answer time does not reveal accounts.
   */
  async spendCheck(password: string): Promise<void> {
    this.decoy ??= this.hash(randomBytes(16).toString("hex"));
    await this.verify(password, await this.decoy);
  }
}
