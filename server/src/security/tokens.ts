import { createHash, randomBytes, randomInt, timingSafeEqual } from "node:crypto";

/** An unguessable bearer secret (256 bits, base64url). */
export function newSecret(): string {
  return randomBytes(32).toString("base64url");
}

/** How a secret is kept at rest: only its SHA-256, so a copied database opens no session. */
export function hashSecret(secret: string): string {
  return createHash("sha256").update(secret, "utf8").digest("hex");
}

/** Constant-time comparison of two hex digests. */
export function sameHash(a: string, b: string): boolean {
  const left = Buffer.from(a, "hex");
  const right = Buffer.from(b, "hex");
  return left.length === right.length && timingSafeEqual(left, right);
}

/** A six-digit e-mail code, uniformly drawn. */
export function newLoginCode(): string {
  return String(randomInt(0, 1_000_000)).padStart(6, "0");
}
