export const BRAND_COLOURS = ["#9A3412", "#14141C", "#0E7490", "#6D28D9", "#166534", "#9F1239", "#1D4ED8", "#92400E"] as const;

/** h = h × 31 + code over the name's UTF-16 code units, kept an unsigned 32-bit number at every step. */
export function nameHash(name: string): number {
  let hash = 0;
  for (let i = 0; i < name.length; i++) hash = (Math.imul(hash, 31) + name.charCodeAt(i)) >>> 0;
  return hash;
}

/** The brand avatar's colour: the given one, else one picked from the name. */
export function brandColour(name: string, given?: string | null): string {
  return given || BRAND_COLOURS[nameHash(name) % BRAND_COLOURS.length]!;
}

/** The person avatar's letters: the given initials, else the first two characters of the name, else "?". */
export function personAvatarText(name: string | undefined, initials?: string): string {
  const text = initials?.trim() || Array.from((name ?? "").trim()).slice(0, 2).join("");
  return (text || "?").toUpperCase();
}

/** The brand avatar's letter: the first character of the name. */
export function brandAvatarText(name: string | undefined): string {
  return (Array.from((name ?? "").trim())[0] ?? "").toUpperCase();
}
