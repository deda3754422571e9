import { readAnnotations, readRichText, segmentLink, segmentText, textSegment } from "../richText";
import { safeLinkUrl, sanitizeFontFamily, sanitizeFontSize } from "../sanitize";
import type { Annotations, RichText } from "../types";
import { colorFromEditor, colorToEditor } from "./props";
import type { EditorInline, EditorStyles, EditorText } from "./types";

function stylesFromAnnotations(a: Annotations): EditorStyles {
  const styles: EditorStyles = {};
  if (a.bold) styles.bold = true;
  if (a.italic) styles.italic = true;
  if (a.underline) styles.underline = true;
  if (a.strikethrough) styles.strike = true;
  if (a.code) styles.code = true;
  const { textColor, backgroundColor } = colorToEditor(a.color);
  if (textColor !== "default") styles.textColor = textColor;
  if (backgroundColor !== "default") styles.backgroundColor = backgroundColor;
  const font = sanitizeFontFamily(a.font);
  if (font) styles.font = font;
  const fontSize = sanitizeFontSize(a.fontSize);
  if (fontSize) styles.fontSize = fontSize;
  return styles;
}

/**
 * Canonical rich text as the editor's inline content: one run per segment, a segment with a safe
 * link wrapped in a link. Unsafe links keep their text and lose the link; empty runs are left out
 * (the editor holds no empty text).
 */
export function richTextToInline(value: unknown): EditorInline[] {
  const out: EditorInline[] = [];
  for (const segment of readRichText(value)) {
    const text = segmentText(segment);
    if (!text) continue;
    const run: EditorText = { type: "text", text, styles: stylesFromAnnotations(readAnnotations(segment.annotations)) };
    const link = segment.type === "text" ? safeLinkUrl(segmentLink(segment)) : null;
    out.push(link ? { type: "link", href: link, content: [run] } : run);
  }
  return out;
}

function annotationsFromStyles(styles: unknown, reasons: string[]): Annotations {
  const s = (typeof styles === "object" && styles !== null ? styles : {}) as Record<string, unknown>;
  const annotations: Annotations = {
    bold: s.bold === true,
    italic: s.italic === true,
    strikethrough: s.strike === true,
    underline: s.underline === true,
    code: s.code === true,
    color: colorFromEditor(s.textColor, s.backgroundColor, reasons),
  };
  const font = sanitizeFontFamily(s.font);
  if (font) annotations.font = font;
  const fontSize = sanitizeFontSize(s.fontSize);
  if (fontSize) annotations.fontSize = fontSize;
  return annotations;
}

function runs(value: unknown): { text: string; styles: unknown }[] {
  if (!Array.isArray(value)) return [];
  return value
    .filter((r): r is Record<string, unknown> => typeof r === "object" && r !== null && typeof (r as { text?: unknown }).text === "string")
    .map((r) => ({ text: r.text as string, styles: r.styles }));
}

/**
 * The editor's inline content as canonical rich text: one text segment per run; every run inside
 * a link carries that link (when its address is safe); an empty link gives one empty segment.
 * Colour conflicts are reported through `reasons`.
 */
export function inlineToRichText(content: unknown, reasons: string[]): RichText {
  if (!Array.isArray(content)) return [];
  const out: RichText = [];
  for (const item of content) {
    if (typeof item !== "object" || item === null) continue;
    const entry = item as Record<string, unknown>;
    if (entry.type === "link") {
      const href = safeLinkUrl(entry.href);
      const inner = runs(entry.content);
      if (inner.length === 0) out.push(textSegment("", annotationsFromStyles({}, reasons), href));
      for (const run of inner) out.push(textSegment(run.text, annotationsFromStyles(run.styles, reasons), href));
    } else if (typeof entry.text === "string") {
      out.push(textSegment(entry.text, annotationsFromStyles(entry.styles, reasons)));
    }
  }
  return out;
}
