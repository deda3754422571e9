// Names and defaults of what the program adds to the editor's schema, kept next to the conversions
// that read and write them so that the editor's block specs and the stored form cannot drift apart.

/** Editor blocks that carry the spacing properties. */
export const SPACING_BLOCK_TYPES = [
  "paragraph",
  "heading",
  "bulletListItem",
  "numberedListItem",
  "checkListItem",
  "quote",
  "toggleListItem",
] as const;

/** Spacing properties; the defaults mean "not set". */
export const spacingProps = {
  lineHeight: { default: "default" },
  spaceBefore: { default: "0" },
  spaceAfter: { default: "0" },
} as const;

/** Line-height values offered (labels belong to the toolbar). */
export const LINE_HEIGHT_VALUES = ["default", "1", "1.15", "1.5", "2"] as const;
/** Space-before/after values offered, in pixels. */
export const SPACE_VALUES = ["0", "4", "8", "12", "16", "24"] as const;

/** Extra properties of the editor's image, video, audio and file blocks. */
export const fileBlockExtraProps = {
  assetId: { default: "" },
  notionFileMode: { default: "" },
  notionType: { default: "" },
} as const;

/** Extra properties of the editor's table block. */
export const tableExtraProps = {
  tableWidth: { default: 0 },
  hasColumnHeader: { default: false },
  hasRowHeader: { default: false },
  tableWidthTwips: { default: 0 },
  /** JSON text of each row's cell alignments, or empty. */
  cellAligns: { default: "" },
} as const;

/** The program's own editor blocks and their properties. */
export const customBlockProps = {
  notionRaw: {
    canonical: { default: "" },
    notionType: { default: "" },
    notionFidelity: { default: "" },
    notionId: { default: "" },
    preview: { default: "" },
  },
  notionCallout: { icon: { default: "" }, bgColor: { default: "default" } },
  notionEquation: { expression: { default: "" } },
  notionBookmark: { url: { default: "" }, caption: { default: "" } },
  notionEmbed: { url: { default: "" }, caption: { default: "" } },
  zezozudevPageLink: { pageId: { default: "" }, title: { default: "" }, icon: { default: "" } },
  pageBreak: {},
} as const;

export type CustomBlockType = keyof typeof customBlockProps;

function pixels(value: unknown): number | undefined {
  const n = typeof value === "number" ? value : typeof value === "string" && value.trim() ? Number(value) : NaN;
  return Number.isFinite(n) && n >= 0 ? n : undefined;
}

/**
 * How a block's spacing properties are drawn: line height and top/bottom margins in pixels.
 * A value that is not a number, or is negative, is ignored.
 */
export function spacingStyle(props: Record<string, unknown>): { lineHeight?: string; marginTop?: string; marginBottom?: string } {
  const out: { lineHeight?: string; marginTop?: string; marginBottom?: string } = {};
  const lineHeight = props.lineHeight === "default" ? undefined : pixels(props.lineHeight);
  if (lineHeight !== undefined) out.lineHeight = String(lineHeight);
  const before = pixels(props.spaceBefore);
  if (before !== undefined && before > 0) out.marginTop = `${before}px`;
  const after = pixels(props.spaceAfter);
  if (after !== undefined && after > 0) out.marginBottom = `${after}px`;
  return out;
}
