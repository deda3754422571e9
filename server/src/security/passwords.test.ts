import { describe, expect, it } from "vitest";
import { DEFAULT_COST, Passwords } from "./passwords.ts";

describe("password hashes", () => {
  it("ship at scrypt N ≥ 2^17 and really hash at that cost (enough memory allowed)", async () => {
    expect(DEFAULT_COST.N).toBeGreaterThanOrEqual(2 ** 17);
    const passwords = new Passwords();
    const hash = await passwords.hash("Aurora#Dono1");
    expect(hash.startsWith(`scrypt$${DEFAULT_COST.N}$${DEFAULT_COST.r}$${DEFAULT_COST.p}$`)).toBe(true);
    expect(await passwords.verify("Aurora#Dono1", hash)).toBe(true);
    expect(await passwords.verify("Aurora#Dono2", hash)).toBe(false);
    // Three hashes of 128 MiB each: slow on a busy machine, and that is the point.
  }, 60_000);

  it("verifies an older, weaker hash and says it needs upgrading; a current one does not", async () => {
    const old = new Passwords({ N: 2 ** 9, r: 8, p: 1 });
    const current = new Passwords({ N: 2 ** 10, r: 8, p: 1 });
    const oldHash = await old.hash("senha");
    expect(await current.verify("senha", oldHash)).toBe(true);
    expect(current.needsRehash(oldHash)).toBe(true);
    expect(current.needsRehash(await current.hash("senha"))).toBe(false);
  });

  it.each([
    ["another scheme", "bcrypt$2b$10$abc"],
    ["an absurd cost", `scrypt$${2 ** 30}$8$1$c2FsdA==$a2V5`],
    ["missing parts", "scrypt$1024$8"],
  ])("never matches a stored hash with %s", async (_case, stored) => {
    const passwords = new Passwords({ N: 2 ** 10, r: 8, p: 1 });
    expect(await passwords.verify("senha", stored)).toBe(false);
    expect(passwords.needsRehash(stored)).toBe(true);
  });
});
