/** The backdrop a logo needs to stand out: light for dark logos, dark for light ones. */
export type LogoBackdrop = "light" | "dark" | undefined;

export const CONTRAST_SIDE = 24;
const PIXELS = CONTRAST_SIDE * CONTRAST_SIDE;
const MIN_ALPHA = 24;
const MIN_VISIBLE_SHARE = 0.02;
const DARK_LOGO_MAX_LUMA = 0.42;
const LIGHT_LOGO_MIN_LUMA = 0.62;

/**
 * The backdrop for a logo drawn on a 24 × 24 surface, given its RGBA bytes:
 * nearly transparent pixels are skipped; with under 2 % of the pixels left
 * there is no answer; a mean luma of 0.42 or less asks for "light", 0.62 or
 * more for "dark", anything between for none.
 */
export function backdropForPixels(rgba: ArrayLike<number>): LogoBackdrop {
  let visible = 0;
  let lumaSum = 0;
  for (let i = 0; i + 3 < rgba.length; i += 4) {
    if (rgba[i + 3]! < MIN_ALPHA) continue;
    visible += 1;
    lumaSum += 0.299 * rgba[i]! + 0.587 * rgba[i + 1]! + 0.114 * rgba[i + 2]!;
  }
  if (visible < PIXELS * MIN_VISIBLE_SHARE) return undefined;
  const luma = lumaSum / visible / 255;
  if (luma <= DARK_LOGO_MAX_LUMA) return "light";
  if (luma >= LIGHT_LOGO_MIN_LUMA) return "dark";
  return undefined;
}

/** Classes of the backdrop: white with a faint dark ring, or near black with a faint light ring. */
export function backdropClass(backdrop: LogoBackdrop): string {
  if (backdrop === "light") return "bg-white ring-1 ring-black/10";
  if (backdrop === "dark") return "bg-neutral-950 ring-1 ring-white/10";
  return "";
}

/** Reads a logo's pixels at 24 × 24; injected so the rule runs without a browser. */
export type PixelReader = (address: string) => Promise<ArrayLike<number>>;

/**
 * Backdrops per address for the page's life: one computation per address even
 * when many ask at once; a logo that fails to load needs none.
 */
export function createLogoContrast(read: PixelReader): (address: string) => Promise<LogoBackdrop> {
  const results = new Map<string, Promise<LogoBackdrop>>();
  return (address) => {
    let result = results.get(address);
    if (!result) {
      result = read(address).then(backdropForPixels, () => undefined);
      results.set(address, result);
    }
    return result;
  };
}

/** Loads the image with cross-origin mode and draws it on a 24 × 24 canvas. */
export function readLogoPixels(address: string): Promise<ArrayLike<number>> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.crossOrigin = "anonymous";
    image.onload = () => {
      try {
        const canvas = document.createElement("canvas");
        canvas.width = CONTRAST_SIDE;
        canvas.height = CONTRAST_SIDE;
        const context = canvas.getContext("2d");
        if (!context) throw new Error("no 2d context");
        context.drawImage(image, 0, 0, CONTRAST_SIDE, CONTRAST_SIDE);
        resolve(context.getImageData(0, 0, CONTRAST_SIDE, CONTRAST_SIDE).data);
      } catch (error) {
        // A tainted canvas (no CORS on the logo's host) lands here too.
        reject(error);
      }
    };
    image.onerror = () => reject(new Error("logo failed to load"));
    image.src = address;
  });
}

/** The backdrop a logo address needs; shared by every logo shown on the page. */
export const logoBackdrop = createLogoContrast(readLogoPixels);
