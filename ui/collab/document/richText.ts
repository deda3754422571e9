import type { Annotations, RichText, RichTextSegment, TextSegment } from "./types";

export const DEFAULT_ANNOTATIONS: Readonly<Annotations> = Object.freeze({
  bold: false,
  italic: false,
  strikethrough: false,
  underline: false,
  code: false,
  color: "default",
});

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** The annotations of a stored segment, missing ones filled with their defaults. */
export function readAnnotations(value: unknown): Annotations {
  const a = isRecord(value) ? value : {};
  const out: Annotations = {
    bold: a.bold === true,
    italic: a.italic === true,
    strikethrough: a.strikethrough === true,
    underline: a.underline === true,
    code: a.code === true,
    color: typeof a.color === "string" && a.color ? a.color : "default",
  };
  if (typeof a.font === "string" && a.font) out.font = a.font;
  if (typeof a.fontSize === "string" && a.fontSize) out.fontSize = a.fontSize;
  return out;
}

/** A stored rich text, keeping only entries that are segments of a known kind. */
export function readRichText(value: unknown): RichText {
  if (!Array.isArray(value)) return [];
  return value.filter(
    (s): s is RichTextSegment => isRecord(s) && (s.type === "text" || s.type === "mention" || s.type === "equation"),
  );
}

/** The link address of a text segment, or null. */
export function segmentLink(segment: RichTextSegment): string | null {
  if (segment.type === "text" && isRecord(segment.text) && isRecord(segment.text.link)) {
    const url = segment.text.link.url;
    if (typeof url === "string" && url) return url;
  }
  return null;
}

/** The text a segment shows: its content for text, else its plain text, else an equation's expression. */
export function segmentText(segment: RichTextSegment): string {
  if (segment.type === "text" && isRecord(segment.text) && typeof segment.text.content === "string") return segment.text.content;
  if (typeof segment.plain_text === "string" && segment.plain_text) return segment.plain_text;
  if (segment.type === "equation" && isRecord(segment.equation) && typeof segment.equation.expression === "string") {
    return segment.equation.expression;
  }
  return typeof segment.plain_text === "string" ? segment.plain_text : "";
}

/** The concatenated plain text of a rich text (`plain_text`, else `text.content`). */
export function plainText(value: unknown): string {
  return readRichText(value)
    .map((s) => {
      if (typeof s.plain_text === "string" && s.plain_text) return s.plain_text;
      if (s.type === "text" && isRecord(s.text) && typeof s.text.content === "string") return s.text.content;
      return "";
    })
    .join("");
}

/** One text segment, with default annotations unless given. */
export function textSegment(content: string, annotations: Annotations = { ...DEFAULT_ANNOTATIONS }, link: string | null = null): TextSegment {
  return {
    type: "text",
    text: { content, link: link === null ? null : { url: link } },
    annotations,
    plain_text: content,
    href: link,
  };
}

/** A plain rich text of one segment, or none for an empty text. */
export function plainRichText(text: string): RichText {
  return text ? [textSegment(text)] : [];
}
