// How workspace names compare and how addresses (slugs) are made from them.

export const NAME_MIN = 2;
export const NAME_MAX = 60;

/**
 * The form in which two names count as the same workspace name: Unicode NFC,
 * surrounding blanks removed, inner runs of blanks collapsed, letter case ignored.
 * "Estúdio  Aurora " and "estúdio aurora" are one name.
 */
export function nameKey(name: string): string {
  return name.normalize("NFC").trim().replace(/\s+/g, " ").toLocaleLowerCase("pt-BR");
}

// Sub-domain labels the product keeps for itself; a workspace never gets one.
const RESERVED_SLUGS = new Set(["www", "app", "api", "admin", "mail", "static"]);
const SLUG_MAX = 40;

/** The slug a name suggests: lower-case ASCII letters and digits joined by "-", never a reserved label. */
export function slugBase(name: string): string {
  const plain = name
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, "-")
    .replace(/^-+|-+$/g, "")
    .slice(0, SLUG_MAX)
    .replace(/-+$/g, "");
  const base = plain.length >= 2 ? plain : "workspace";
  return RESERVED_SLUGS.has(base) ? `${base}-ws` : base;
}

/** The first free slug for a name: its base, then base-2, base-3, … */
export function freeSlug(name: string, taken: (slug: string) => boolean): string {
  const base = slugBase(name);
  if (!taken(base)) return base;
  for (let n = 2; ; n++) {
    const candidate = `${base}-${n}`;
    if (!taken(candidate)) return candidate;
  }
}
