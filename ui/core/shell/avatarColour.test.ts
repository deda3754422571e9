import { describe, expect, it } from "vitest";
import { BRAND_COLOURS, brandAvatarText, brandColour, nameHash, personAvatarText } from "./avatarColour";

// The rule written out with unbounded integers, to check the 32-bit arithmetic against.
function referenceHash(name: string): number {
  let hash = 0n;
  for (let i = 0; i < name.length; i++) hash = (hash * 31n + BigInt(name.charCodeAt(i))) % 2n ** 32n;
  return Number(hash);
}

describe("brand avatar colour", () => {
  it.each<[string, number, string]>([
    ["", 0, "#9A3412"],
    ["a", 97, "#14141C"],
    ["ab", 3105, "#14141C"],
    ["d", 100, "#166534"],
  ])("%j hashes to %d and gets %s", (name, hash, colour) => {
    expect(nameHash(name)).toBe(hash);
    expect(brandColour(name)).toBe(colour);
  });

  it.each(["Estúdio Aurora de Criação Publicitária", "Marca Solar 2026 — Campanha de Verão", "🎨 Ateliê"])(
    "long or non-ASCII name %j wraps like an unsigned 32-bit number",
    (name) => {
      expect(nameHash(name)).toBe(referenceHash(name));
      expect(nameHash(name)).toBeGreaterThanOrEqual(0);
      expect(brandColour(name)).toBe(BRAND_COLOURS[referenceHash(name) % 8]);
    },
  );

  it("lets a given colour replace the pick", () => {
    expect(brandColour("Marca Solar", "#123456")).toBe("#123456");
  });
});

describe("avatar letters", () => {
  it.each<[string | undefined, string | undefined, string]>([
    ["olívia prado", undefined, "OL"],
    ["olívia prado", "op", "OP"],
    ["", undefined, "?"],
    [undefined, "  ", "?"],
  ])("person %j with initials %j shows %s", (name, initials, text) => {
    expect(personAvatarText(name, initials)).toBe(text);
  });

  it("brand shows the first letter in upper case", () => {
    expect(brandAvatarText("aurora")).toBe("A");
    expect(brandAvatarText("")).toBe("");
  });
});
