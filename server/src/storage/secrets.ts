import { createCipheriv, createDecipheriv, randomBytes } from "node:crypto";
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname } from "node:path";

// A workspace's own bucket secret is kept sealed (AES-256-GCM) with the
// server's key, so a copied database does not hand out the agency's bucket.

const VERSION = "v1";

export function seal(key: Buffer, plain: string): string {
  const iv = randomBytes(12);
  const cipher = createCipheriv("aes-256-gcm", key, iv);
  const body = Buffer.concat([cipher.update(plain, "utf8"), cipher.final()]);
  return [VERSION, iv.toString("base64url"), cipher.getAuthTag().toString("base64url"), body.toString("base64url")].join(".");
}

/** The sealed text, or undefined when it was sealed with another key or altered. */
export function unseal(key: Buffer, sealed: string): string | undefined {
  const [version, iv, tag, body] = sealed.split(".");
  if (version !== VERSION || !iv || !tag || body === undefined) return undefined;
  try {
    const decipher = createDecipheriv("aes-256-gcm", key, Buffer.from(iv, "base64url"));
    decipher.setAuthTag(Buffer.from(tag, "base64url"));
    return Buffer.concat([decipher.update(Buffer.from(body, "base64url")), decipher.final()]).toString("utf8");
  } catch {
    return undefined;
  }
}

/**
 * The server's sealing key: TALVORA_SECRETS_KEY (32 bytes, base64) when set,
 * else a key file made once next to the data, readable by its owner only.
 */
export function loadSecretsKey(file: string, env: NodeJS.ProcessEnv = process.env): Buffer {
  const given = env.TALVORA_SECRETS_KEY?.trim();
  if (given) {
    const key = Buffer.from(given, "base64");
    if (key.length !== 32) throw new Error("TALVORA_SECRETS_KEY must be 32 bytes in base64");
    return key;
  }
  if (!existsSync(file)) {
    mkdirSync(dirname(file), { recursive: true });
    writeFileSync(file, randomBytes(32).toString("base64"), { mode: 0o600, flag: "wx" });
  }
  chmodSync(file, 0o600);
  const key = Buffer.from(readFileSync(file, "utf8").trim(), "base64");
  if (key.length !== 32) throw new Error(`${file}: not a 32-byte key`);
  return key;
}
