// Resolving against a neutral base lets relative addresses through while still reading the scheme of absolute ones.
const NEUTRAL_BASE = "https://neutral.invalid/";
const IMAGE_SCHEMES = new Set(["http:", "https:", "blob:"]);

/**
 * An address fit for an <img>: a web address (absolute or relative), an object
 * address made by the page, or an image data address. Anything else (a script
 * address, a stray text) gives undefined, and the caller shows the initials instead.
 */
export function imageAddress(address: string | null | undefined): string | undefined {
  const text = (address ?? "").trim();
  if (!text) return undefined;
  if (/^data:image\//i.test(text)) return text;
  try {
    return IMAGE_SCHEMES.has(new URL(text, NEUTRAL_BASE).protocol) ? text : undefined;
  } catch {
    return undefined;
  }
}
