import type { CSSProperties } from "react";
import type { PageSettings, SheetMargins } from "../types";

// Page style: stored settings merged over the defaults; the merged record is what the page shows
// and what a change writes back.

export const DEFAULT_MARGINS: SheetMargins = { topMm: 30, rightMm: 20, bottomMm: 20, leftMm: 30 };

export const DEFAULT_SETTINGS: PageSettings = {
  layout: "infinite",
  docType: "blocks",
  width: "default",
  pageMargin: "default",
  textSize: "default",
  font: "default",
  lineSpacing: "1",
  paragraphSpacing: "default",
  pageColor: "default",
  margins: DEFAULT_MARGINS,
};

/** The choices of each style field, in menu order, with their Portuguese labels. */
export const STYLE_CHOICES = {
  layout: [["infinite", "Infinita"], ["a4", "A4"]],
  width: [["default", "Padrão"], ["wide", "Largo"], ["full", "Tela cheia"]],
  pageMargin: [["narrow", "Estreita"], ["default", "Padrão"], ["wide", "Larga"]],
  textSize: [["small", "Pequeno"], ["default", "Padrão"], ["large", "Grande"]],
  font: [["default", "Padrão"], ["serif", "Serifada"], ["mono", "Mono"]],
  lineSpacing: [["1", "Simples"], ["1.15", "1,15"], ["1.5", "1,5"], ["2", "Duplo"]],
  paragraphSpacing: [["none", "Nenhum"], ["small", "Pequeno"], ["default", "Padrão"], ["large", "Grande"]],
  pageColor: [["default", "Padrão"], ["gray", "Cinza"], ["sepia", "Sépia"], ["blue", "Azul"], ["green", "Verde"]],
} as const satisfies Partial<Record<keyof PageSettings, readonly (readonly [string, string])[]>>;

type ChoiceField = keyof typeof STYLE_CHOICES;

function choice<F extends ChoiceField>(field: F, value: unknown): PageSettings[F] {
  const allowed = STYLE_CHOICES[field].map(([v]) => v) as readonly string[];
  return (typeof value === "string" && allowed.includes(value) ? value : DEFAULT_SETTINGS[field]) as PageSettings[F];
}

function marginValue(value: unknown, fallback: number): number {
  return typeof value === "number" && Number.isFinite(value) ? Math.min(100, Math.max(0, value)) : fallback;
}

/** Stored settings (possibly absent or partial) over the defaults. */
export function mergeSettings(stored: unknown): PageSettings {
  const s = stored !== null && typeof stored === "object" ? (stored as Record<string, unknown>) : {};
  const m = s.margins !== null && typeof s.margins === "object" ? (s.margins as Record<string, unknown>) : {};
  const merged: PageSettings = {
    layout: choice("layout", s.layout),
    docType: s.docType === "paged" ? "paged" : "blocks",
    width: choice("width", s.width),
    pageMargin: choice("pageMargin", s.pageMargin),
    textSize: choice("textSize", s.textSize),
    font: choice("font", s.font),
    lineSpacing: choice("lineSpacing", s.lineSpacing),
    paragraphSpacing: choice("paragraphSpacing", s.paragraphSpacing),
    pageColor: choice("pageColor", s.pageColor),
    margins: {
      topMm: marginValue(m.topMm, DEFAULT_MARGINS.topMm),
      rightMm: marginValue(m.rightMm, DEFAULT_MARGINS.rightMm),
      bottomMm: marginValue(m.bottomMm, DEFAULT_MARGINS.bottomMm),
      leftMm: marginValue(m.leftMm, DEFAULT_MARGINS.leftMm),
    },
  };
  if (s.docxPageSize !== undefined) merged.docxPageSize = s.docxPageSize;
  return merged;
}

/** A margin typed in centimetres as stored millimetres: times 10, rounded, clamped to 0-100. */
export function centimetresToMm(value: number): number {
  if (!Number.isFinite(value)) return 0;
  return Math.min(100, Math.max(0, Math.round(value * 10)));
}

/** Millimetres shown as centimetres with one decimal and a decimal comma ("2,3 cm"). */
export function formatCentimetres(mm: number): string {
  return `${(mm / 10).toFixed(1).replace(".", ",")} cm`;
}

/** Light and dark swatches of each page colour. */
export const PAGE_COLORS: Record<PageSettings["pageColor"], { light: string; dark: string }> = {
  default: { light: "#ffffff", dark: "#0a0a0a" },
  gray: { light: "#f5f5f4", dark: "#1c1c1e" },
  sepia: { light: "#f7f1e3", dark: "#26211a" },
  blue: { light: "#eff6ff", dark: "#0f1b2e" },
  green: { light: "#f0fdf4", dark: "#0e1f16" },
};

const WIDTHS = { default: "720px", wide: "960px", full: "none" } as const;
const SIDE_PADDING = { narrow: "1rem", default: "3rem", wide: "6rem" } as const;
const TEXT_SIZES = { small: "14px", default: "16px", large: "18px" } as const;
const FONTS = {
  default: undefined,
  serif: 'Georgia, "Times New Roman", serif',
  mono: 'ui-monospace, "SFMono-Regular", Menlo, Consolas, monospace',
} as const;
const LINE_HEIGHTS = { "1": undefined, "1.15": "1.725", "1.5": "2.25", "2": "3" } as const;
const BLOCK_GAPS = { none: "0px", small: "0.35rem", default: undefined, large: "1.1rem" } as const;

export interface PageLook {
  /** Outer box: width, side padding, background. */
  sheet: CSSProperties;
  /** Text area: size, font, line height. */
  text: CSSProperties;
  /** Gap between blocks, or undefined for the editor's own. */
  blockGap?: string;
  background: string;
}

/** How the merged settings draw the page (infinite layout; A4 sheets add their own frame). */
export function pageLook(settings: PageSettings, dark: boolean): PageLook {
  const swatch = PAGE_COLORS[settings.pageColor];
  const background = dark ? swatch.dark : swatch.light;
  const text: CSSProperties = { fontSize: TEXT_SIZES[settings.textSize] };
  const font = FONTS[settings.font];
  if (font) text.fontFamily = font;
  const lineHeight = LINE_HEIGHTS[settings.lineSpacing];
  if (lineHeight) text.lineHeight = lineHeight;
  return {
    sheet: { maxWidth: WIDTHS[settings.width], paddingLeft: SIDE_PADDING[settings.pageMargin], paddingRight: SIDE_PADDING[settings.pageMargin], background },
    text,
    blockGap: BLOCK_GAPS[settings.paragraphSpacing],
    background,
  };
}

// ---- A4 sheets --------------------------------------------------------------------------------

export const A4_WIDTH_MM = 210;
export const A4_HEIGHT_MM = 297;

/** Writable height of one sheet in millimetres. */
export function usableHeightMm(margins: SheetMargins): number {
  return Math.max(10, A4_HEIGHT_MM - margins.topMm - margins.bottomMm);
}

/** Sheets needed for content of the given height in millimetres. */
export function pageCount(contentHeightMm: number, margins: SheetMargins): number {
  return Math.max(1, Math.ceil((contentHeightMm - 0.5) / usableHeightMm(margins)));
}

/**
 * A margin dragged to `rawMm`: clamped between 0 and (sheet length − opposite margin − 20), snapped
 * to the nearest multiple of 5 mm when within 1.5 mm of it, else to whole millimetres.
 */
export function dragMargin(rawMm: number, sheetLengthMm: number, oppositeMm: number): number {
  const max = Math.max(0, sheetLengthMm - oppositeMm - 20);
  const clamped = Math.min(max, Math.max(0, rawMm));
  const five = Math.round(clamped / 5) * 5;
  const snapped = Math.abs(clamped - five) <= 1.5 ? five : Math.round(clamped);
  return Math.min(max, Math.max(0, snapped));
}
