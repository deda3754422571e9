// Addresses and styles reach documents from pastes, Word files and imports, so every one of them is
// checked against an allow-list before it is kept or drawn; anything else is dropped, never passed on.

const LINK_SCHEMES = new Set(["http:", "https:", "mailto:"]);
const WEB_SCHEMES = new Set(["http:", "https:"]);
// Inline pictures are how briefings store uploads; an <img> never runs script, whatever the type.
const DATA_IMAGE = /^data:image\/(png|jpe?g|gif|webp|bmp|avif|svg\+xml);base64,[a-z0-9+/=\s]*$/i;

function absoluteWithScheme(address: unknown, schemes: ReadonlySet<string>): string | null {
  if (typeof address !== "string") return null;
  const text = address.trim();
  if (!text) return null;
  try {
    // The parser strips tabs and newlines the way the browser does ("java\tscript:"), so the
    // scheme read here is the one a click would use.
    return schemes.has(new URL(text).protocol) ? text : null;
  } catch {
    return null;
  }
}

/** The address when it may be a link (absolute http, https or mailto), else null. */
export function safeLinkUrl(address: unknown): string | null {
  return absoluteWithScheme(address, LINK_SCHEMES);
}

/** The address when it may be embedded in a frame (absolute http or https), else null. */
export function safeEmbedUrl(address: unknown): string | null {
  return absoluteWithScheme(address, WEB_SCHEMES);
}

/** The address of a file block when it is safe: http(s), and for pictures also an inline picture. */
export function safeFileUrl(address: unknown, kind: "image" | "other"): string | null {
  const web = absoluteWithScheme(address, WEB_SCHEMES);
  if (web) return web;
  if (kind === "image" && typeof address === "string" && DATA_IMAGE.test(address.trim())) return address.trim();
  return null;
}

// ---- CSS values -------------------------------------------------------------------------------

const NUMBER = String.raw`(?:\d+(?:\.\d+)?|\.\d+)`;
const LENGTH = new RegExp(`^${NUMBER}(?:px|pt|em|rem|%)$`, "i");
const FONT_SIZE_KEYWORDS = new Set(["xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large", "smaller", "larger"]);
const HEX_COLOR = /^#(?:[0-9a-f]{3,4}|[0-9a-f]{6}|[0-9a-f]{8})$/i;
const FUNCTION_COLOR = /^(?:rgb|rgba|hsl|hsla)\(\s*[-+]?[\d.]+%?(?:\s*[,\s/]\s*[-+]?[\d.]+%?){2,3}\s*\)$/i;
const NAMED_COLOR = /^[a-z]{3,20}$/i;
// A family name is letters, digits, spaces, dashes and dots, optionally quoted.
const FAMILY = /^(?:"[\p{L}\p{N} .\-_]{1,60}"|'[\p{L}\p{N} .\-_]{1,60}'|[\p{L}\p{N} .\-_]{1,60})$/u;

/** A CSS font family list made only of plain names, else null. */
export function sanitizeFontFamily(value: unknown): string | null {
  if (typeof value !== "string") return null;
  const text = value.trim();
  if (!text || text.length > 200) return null;
  const families = text.split(",").map((f) => f.trim());
  return families.every((f) => FAMILY.test(f)) ? families.join(", ") : null;
}

/** A CSS font size (a length from 1 to 400 in px, pt, em, rem or %, or a size keyword), else null. */
export function sanitizeFontSize(value: unknown): string | null {
  if (typeof value !== "string") return null;
  const text = value.trim().toLowerCase();
  if (FONT_SIZE_KEYWORDS.has(text)) return text;
  if (!LENGTH.test(text)) return null;
  const size = parseFloat(text);
  return size > 0 && size <= 400 ? text : null;
}

/** A CSS colour (hex, rgb/hsl with numbers only, or a colour keyword), else null. */
export function sanitizeColor(value: unknown): string | null {
  if (typeof value !== "string") return null;
  const text = value.trim();
  return HEX_COLOR.test(text) || FUNCTION_COLOR.test(text) || NAMED_COLOR.test(text) ? text : null;
}

function sanitizeLineHeight(value: string): string | null {
  const text = value.trim().toLowerCase();
  if (text === "normal") return text;
  if (new RegExp(`^${NUMBER}$`).test(text)) return parseFloat(text) <= 10 ? text : null;
  return LENGTH.test(text) ? text : null;
}

function sanitizeMargin(value: string): string | null {
  const text = value.trim().toLowerCase();
  if (text === "0" || text === "auto") return text;
  return LENGTH.test(text) ? text : null;
}

function oneOf(...words: string[]): (value: string) => string | null {
  const allowed = new Set(words);
  return (value) => {
    const text = value.trim().toLowerCase();
    return allowed.has(text) ? text : null;
  };
}

function sanitizeDecoration(value: string): string | null {
  const words = value.trim().toLowerCase().split(/\s+/);
  const allowed = new Set(["none", "underline", "line-through", "overline"]);
  return words.length > 0 && words.every((w) => allowed.has(w)) ? words.join(" ") : null;
}

const ALLOWED_PROPERTIES: Record<string, (value: string) => string | null> = {
  "color": sanitizeColor,
  "background-color": sanitizeColor,
  "font-family": sanitizeFontFamily,
  "font-size": sanitizeFontSize,
  "font-weight": oneOf("normal", "bold", "bolder", "lighter", "100", "200", "300", "400", "500", "600", "700", "800", "900"),
  "font-style": oneOf("normal", "italic", "oblique"),
  "text-decoration": sanitizeDecoration,
  "text-decoration-line": sanitizeDecoration,
  "text-align": oneOf("left", "right", "center", "justify", "start", "end"),
  "line-height": sanitizeLineHeight,
  "margin-top": sanitizeMargin,
  "margin-bottom": sanitizeMargin,
};

export type AllowedCssProperty = keyof typeof ALLOWED_PROPERTIES;

/** Whether the CSS property is one a pasted style may set. */
export function isAllowedCssProperty(property: string): boolean {
  return Object.hasOwn(ALLOWED_PROPERTIES, property.trim().toLowerCase());
}

/** The value when `property` is allowed and the value valid for it, else null. */
export function sanitizeCssValue(property: string, value: string): string | null {
  const name = property.trim().toLowerCase();
  const check = Object.hasOwn(ALLOWED_PROPERTIES, name) ? ALLOWED_PROPERTIES[name] : undefined;
  if (!check) return null;
  // Escapes and comments can spell a forbidden value in allowed characters; refuse them outright.
  if (/[\\<>{}]|\/\*/.test(value)) return null;
  return check(value.replace(/!important\s*$/i, ""));
}

/** Splits a style attribute at semicolons that are outside quotes and brackets. */
function declarations(styleText: string): string[] {
  const parts: string[] = [];
  let current = "";
  let quote: string | null = null;
  let depth = 0;
  for (const ch of styleText) {
    if (quote) {
      if (ch === quote) quote = null;
    } else if (ch === '"' || ch === "'") quote = ch;
    else if (ch === "(") depth++;
    else if (ch === ")") depth = Math.max(0, depth - 1);
    else if (ch === ";" && depth === 0) {
      parts.push(current);
      current = "";
      continue;
    }
    current += ch;
  }
  parts.push(current);
  return parts;
}

/**
 * The allowed, valid declarations of a pasted element's style attribute, by lower-case property;
 * every other declaration is dropped. A later declaration of a property wins, as in CSS.
 */
export function readPastedStyles(styleText: string | null | undefined): Partial<Record<AllowedCssProperty, string>> {
  const out: Partial<Record<AllowedCssProperty, string>> = {};
  for (const declaration of declarations(styleText ?? "")) {
    const colon = declaration.indexOf(":");
    if (colon < 0) continue;
    const property = declaration.slice(0, colon).trim().toLowerCase();
    const value = sanitizeCssValue(property, declaration.slice(colon + 1));
    if (value !== null) out[property] = value;
  }
  return out;
}

/** The smallest part of a pasted element the style readers need. */
export interface StyledElement {
  getAttribute(name: string): string | null;
}

/** The `font` text style of a pasted element, read from its style attribute; undefined when absent or refused. */
export function pastedFont(element: StyledElement): string | undefined {
  return readPastedStyles(element.getAttribute("style"))["font-family"];
}

/** The `fontSize` text style of a pasted element, read from its style attribute; undefined when absent or refused. */
export function pastedFontSize(element: StyledElement): string | undefined {
  return readPastedStyles(element.getAttribute("style"))["font-size"];
}
