import { COLOR_CONFLICT_REASON } from "../fidelity";
import type { Alignment } from "../types";
import type { EditorPropValue } from "./types";

// Block-level mappings shared by both directions: colour, alignment and spacing.

export interface EditorColors {
  textColor: string;
  backgroundColor: string;
}

/** Canonical colour to the editor's pair: "{c}_background" sets the background, any other non-default value the text. */
export function colorToEditor(color: unknown): EditorColors {
  if (typeof color !== "string" || !color || color === "default") return { textColor: "default", backgroundColor: "default" };
  if (color.endsWith("_background")) return { textColor: "default", backgroundColor: color.slice(0, -"_background".length) };
  return { textColor: color, backgroundColor: "default" };
}

function nonDefault(value: unknown): string | null {
  return typeof value === "string" && value && value !== "default" ? value : null;
}

/**
 * The editor's pair as one canonical colour. The canonical form holds one colour, so when both are
 * set the background wins and the loss is reported through `reasons`.
 */
export function colorFromEditor(textColor: unknown, backgroundColor: unknown, reasons: string[]): string {
  const background = nonDefault(backgroundColor);
  const text = nonDefault(textColor);
  if (background && text) reasons.push(COLOR_CONFLICT_REASON);
  if (background) return `${background}_background`;
  return text ?? "default";
}

const ALIGNMENTS = new Set<string>(["center", "right", "justify"]);

/** The canonical alignment, or undefined for left (and anything unknown). */
export function readAlignment(value: unknown): Alignment | undefined {
  return typeof value === "string" && ALIGNMENTS.has(value) ? (value as Alignment) : undefined;
}

function setText(value: unknown, unset: string): string | undefined {
  if (typeof value === "number" && Number.isFinite(value)) return String(value);
  if (typeof value === "string" && value.trim() && value.trim() !== unset) return value.trim();
  return undefined;
}

/** Canonical line height and margins as the editor's spacing properties (defaults when not set). */
export function spacingToEditor(data: Record<string, unknown>): Record<string, EditorPropValue> {
  const lineHeight = setText(data.lineHeight, "default");
  const before = setText(data.marginTop, "0");
  const after = setText(data.marginBottom, "0");
  return { lineHeight: lineHeight ?? "default", spaceBefore: before ?? "0", spaceAfter: after ?? "0" };
}

/** The editor's spacing properties as canonical `lineHeight`, `marginTop`, `marginBottom` (only those set). */
export function spacingFromEditor(props: Record<string, unknown>): { lineHeight?: string; marginTop?: string; marginBottom?: string } {
  const out: { lineHeight?: string; marginTop?: string; marginBottom?: string } = {};
  const lineHeight = setText(props.lineHeight, "default");
  const before = setText(props.spaceBefore, "0");
  const after = setText(props.spaceAfter, "0");
  if (lineHeight !== undefined) out.lineHeight = lineHeight;
  if (before !== undefined) out.marginTop = before;
  if (after !== undefined) out.marginBottom = after;
  return out;
}
