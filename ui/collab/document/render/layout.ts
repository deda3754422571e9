import type { CSSProperties } from "react";
import { readAnnotations } from "../richText";
import { sanitizeFontFamily, sanitizeFontSize } from "../sanitize";
import { COLOR_NAMES, type ColorName } from "../types";

// Pure pieces of the faithful view: sizes, styles and colour classes worked out from block data.

function positive(value: unknown): number | undefined {
  const n = typeof value === "number" ? value : typeof value === "string" && value.trim() ? Number(value) : NaN;
  return Number.isFinite(n) && n > 0 ? n : undefined;
}

/** A block's own layout from `data`: alignment, line height, margins and left indent (positive numbers only). */
export function blockStyle(data: Record<string, unknown>): CSSProperties {
  const style: CSSProperties = {};
  if (data.alignment === "center" || data.alignment === "right" || data.alignment === "justify") style.textAlign = data.alignment;
  const lineHeight = positive(data.lineHeight);
  if (lineHeight !== undefined) style.lineHeight = String(lineHeight);
  const top = positive(data.marginTop);
  if (top !== undefined) style.marginTop = `${top}px`;
  const bottom = positive(data.marginBottom);
  if (bottom !== undefined) style.marginBottom = `${bottom}px`;
  const indent = positive(data.indent);
  if (indent !== undefined) style.marginLeft = `${indent}px`;
  return style;
}

// Written out in full so the style sheet build finds every class.
const TEXT_CLASS: Record<ColorName, string> = {
  gray: "text-stone-500 dark:text-stone-400",
  brown: "text-amber-800 dark:text-amber-600",
  orange: "text-orange-600 dark:text-orange-400",
  yellow: "text-yellow-600 dark:text-yellow-400",
  green: "text-green-600 dark:text-green-400",
  blue: "text-blue-600 dark:text-blue-400",
  purple: "text-purple-600 dark:text-purple-400",
  pink: "text-pink-600 dark:text-pink-400",
  red: "text-red-600 dark:text-red-400",
};
const BACKGROUND_CLASS: Record<ColorName, string> = {
  gray: "bg-stone-100 dark:bg-stone-800",
  brown: "bg-amber-100/60 dark:bg-amber-900/40",
  orange: "bg-orange-100 dark:bg-orange-900/40",
  yellow: "bg-yellow-100 dark:bg-yellow-900/40",
  green: "bg-green-100 dark:bg-green-900/40",
  blue: "bg-blue-100 dark:bg-blue-900/40",
  purple: "bg-purple-100 dark:bg-purple-900/40",
  pink: "bg-pink-100 dark:bg-pink-900/40",
  red: "bg-red-100 dark:bg-red-900/40",
};
const HEX = /^#(?:[0-9a-f]{3}|[0-9a-f]{6})$/i;

function isColorName(value: string): value is ColorName {
  return (COLOR_NAMES as readonly string[]).includes(value);
}

/** A canonical colour ("red", "red_background", "#aa0000", "#aa0000_background") as classes or a style; unknown values draw nothing. */
export function colorLook(color: unknown): { className?: string; style?: CSSProperties } {
  if (typeof color !== "string" || color === "default") return {};
  const background = color.endsWith("_background");
  const base = background ? color.slice(0, -"_background".length) : color;
  if (isColorName(base)) return { className: background ? BACKGROUND_CLASS[base] : TEXT_CLASS[base] };
  if (HEX.test(base)) return { style: background ? { backgroundColor: base } : { color: base } };
  return {};
}

/** The look of a rich-text segment from its annotations. */
export function segmentLook(annotationsValue: unknown): { className: string; style: CSSProperties } {
  const a = readAnnotations(annotationsValue);
  const classes: string[] = [];
  if (a.bold) classes.push("font-semibold");
  if (a.italic) classes.push("italic");
  const decorations = [a.underline && "underline", a.strikethrough && "line-through"].filter(Boolean).join(" ");
  if (a.code) classes.push("rounded bg-neutral-100 px-1 font-mono text-[0.9em] text-red-600 dark:bg-neutral-800 dark:text-red-400");
  const colour = colorLook(a.color);
  if (colour.className) classes.push(colour.className);
  const style: CSSProperties = { ...colour.style };
  if (decorations) style.textDecorationLine = decorations;
  const font = sanitizeFontFamily(a.font);
  if (font) style.fontFamily = font;
  const size = sanitizeFontSize(a.fontSize);
  if (size) style.fontSize = size;
  return { className: classes.join(" "), style };
}

const DEFAULT_FRAME = { width: 480, height: 360 };

export interface CropFrame {
  frameWidth: number;
  frameHeight: number;
  imageWidth: number;
  imageHeight: number;
  /** Pixels the picture is shifted left and up inside the frame. */
  offsetLeft: number;
  offsetTop: number;
}

function clampPercent(value: unknown): number {
  const n = typeof value === "number" && Number.isFinite(value) ? value : 0;
  return Math.min(100, Math.max(0, n));
}

/**
 * The window a cropped picture is shown through: the stated size (else 480 × 360 scaled by the
 * visible fraction), the picture enlarged by 100/visible and shifted by the cropped share.
 * Null when there is no crop or it leaves nothing visible.
 */
export function cropFrame(data: Record<string, unknown>): CropFrame | null {
  const crop = data.crop;
  if (typeof crop !== "object" || crop === null) return null;
  const c = crop as Record<string, unknown>;
  const [left, top, right, bottom] = [c.left, c.top, c.right, c.bottom].map(clampPercent) as [number, number, number, number];
  const visibleWidth = 100 - left - right;
  const visibleHeight = 100 - top - bottom;
  if (visibleWidth <= 0 || visibleHeight <= 0) return null;
  const frameWidth = positive(data.width) ?? (DEFAULT_FRAME.width * visibleWidth) / 100;
  const frameHeight = positive(data.height) ?? (DEFAULT_FRAME.height * visibleHeight) / 100;
  const imageWidth = (frameWidth * 100) / visibleWidth;
  const imageHeight = (frameHeight * 100) / visibleHeight;
  return { frameWidth, frameHeight, imageWidth, imageHeight, offsetLeft: (imageWidth * left) / 100, offsetTop: (imageHeight * top) / 100 };
}
