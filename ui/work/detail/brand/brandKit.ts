// A client's brand kit, read from the client's own brand fields. The fields come from outside
// the team (the client editor, imports), so each entry is checked before it is shown or offered.

export interface BrandKit {
  logos: string[];
  colors: string[];
  fonts: string[];
  patterns: string[];
}

const WEB = /^https?:\/\/\S+$/i;
const DATA_IMAGE = /^data:image\/[a-z0-9.+-]+[;,]/i;
const DATA_FONT = /^data:(?:font\/[a-z0-9.+-]+|application\/(?:font-[a-z0-9.+-]+|x-font-[a-z0-9.+-]+|vnd\.ms-fontobject|octet-stream))[;,]/i;
const HEX = /^#(?:[0-9a-f]{3}|[0-9a-f]{6})$/i;

function strings(value: unknown): string[] {
  return Array.isArray(value) ? value.filter((v): v is string => typeof v === "string").map((v) => v.trim()) : [];
}

/** A picture address fit to show: a web address or an image data address. */
export function isBrandImage(address: string): boolean {
  return WEB.test(address) || DATA_IMAGE.test(address);
}

/** A font address fit to offer for download: a web address or a font data address. */
export function isBrandFont(address: string): boolean {
  return WEB.test(address) || DATA_FONT.test(address);
}

/** The kit held in a client record's `brandLogos`, `brandColors`, `brandFonts` and `brandPatterns`; unusable entries are left out. */
export function brandKitOf(client: object | undefined): BrandKit {
  const record = (client ?? {}) as Record<string, unknown>;
  return {
    logos: strings(record.brandLogos).filter(isBrandImage),
    colors: strings(record.brandColors).filter((c) => HEX.test(c)).map((c) => c.toUpperCase()),
    fonts: strings(record.brandFonts).filter(isBrandFont),
    patterns: strings(record.brandPatterns).filter(isBrandImage),
  };
}

export function isEmptyKit(kit: BrandKit): boolean {
  return kit.logos.length + kit.colors.length + kit.fonts.length + kit.patterns.length === 0;
}

/** The file name an address shows: the last part of a web address's path, else `fallback`. */
export function fileNameOf(address: string, fallback: string): string {
  if (!WEB.test(address)) return fallback;
  try {
    const last = new URL(address).pathname.split("/").filter(Boolean).pop();
    return last ? decodeURIComponent(last) : fallback;
  } catch {
    return fallback;
  }
}
