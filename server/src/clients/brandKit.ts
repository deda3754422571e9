// A client's brand kit as stored (JSON lists) and as answered. Only entries a page may safely
// show or offer are kept: web addresses, image data addresses (fonts: font data addresses)
// and hex colours.

const WEB = /^https?:\/\/\S+$/i;
const DATA_IMAGE = /^data:image\/[a-z0-9.+-]+[;,]/i;
const DATA_FONT = /^data:(?:font\/[a-z0-9.+-]+|application\/(?:font-[a-z0-9.+-]+|x-font-[a-z0-9.+-]+|vnd\.ms-fontobject|octet-stream))[;,]/i;
const HEX = /^#(?:[0-9a-f]{3}|[0-9a-f]{6})$/i;

export interface BrandKit {
  brandLogos: string[];
  brandFonts: string[];
  brandColors: string[];
  brandPatterns: string[];
}

export interface BrandKitColumns {
  brand_logos: string | null;
  brand_fonts: string | null;
  brand_colors: string | null;
  brand_patterns: string | null;
}

function list(stored: string | null, keep: (entry: string) => boolean): string[] {
  if (!stored) return [];
  let value: unknown;
  try {
    value = JSON.parse(stored);
  } catch {
    return [];
  }
  return Array.isArray(value) ? value.filter((v): v is string => typeof v === "string").map((v) => v.trim()).filter(keep) : [];
}

const image = (entry: string) => WEB.test(entry) || DATA_IMAGE.test(entry);
const font = (entry: string) => WEB.test(entry) || DATA_FONT.test(entry);
const colour = (entry: string) => HEX.test(entry);

/** The answer's brand fields from the stored columns; unusable entries are dropped. */
export function brandKitOf(row: BrandKitColumns): BrandKit {
  return {
    brandLogos: list(row.brand_logos, image),
    brandFonts: list(row.brand_fonts, font),
    brandColors: list(row.brand_colors, colour),
    brandPatterns: list(row.brand_patterns, image),
  };
}

/** The columns that store a kit (for seeds and, later, the client editor's writes). */
export function brandKitColumns(kit: Partial<BrandKit>): BrandKitColumns {
  const store = (entries: string[] | undefined, keep: (entry: string) => boolean) => {
    const kept = (entries ?? []).map((e) => e.trim()).filter(keep);
    return kept.length > 0 ? JSON.stringify(kept) : null;
  };
  return {
    brand_logos: store(kit.brandLogos, image),
    brand_fonts: store(kit.brandFonts, font),
    brand_colors: store(kit.brandColors, colour),
    brand_patterns: store(kit.brandPatterns, image),
  };
}
