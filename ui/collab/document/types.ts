// The canonical document: a list of blocks shaped after Notion's block structure, so that imported
// pages and pages written in the editor share one stored form (`canonicalContent` of a docs page).
// Stored content is JSON from the server and may hold anything; readers in this folder check it
// instead of trusting these types.

export const COLOR_NAMES = ["gray", "brown", "orange", "yellow", "green", "blue", "purple", "pink", "red"] as const;
export type ColorName = (typeof COLOR_NAMES)[number];

/** "default", a colour name, or a colour name followed by "_background". */
export type CanonicalColor = string;

export interface Annotations {
  bold: boolean;
  italic: boolean;
  strikethrough: boolean;
  underline: boolean;
  code: boolean;
  color: CanonicalColor;
  /** CSS font family. */
  font?: string;
  /** CSS size. */
  fontSize?: string;
}

interface SegmentBase {
  plain_text: string;
  href: string | null;
  /** Missing annotations mean all false and colour "default". */
  annotations?: Partial<Annotations>;
}

export interface TextSegment extends SegmentBase {
  type: "text";
  text: { content: string; link: { url: string } | null };
}

export interface MentionSegment extends SegmentBase {
  type: "mention";
  mention?: unknown;
}

export interface EquationSegment extends SegmentBase {
  type: "equation";
  equation: { expression: string };
}

export type RichTextSegment = TextSegment | MentionSegment | EquationSegment;
export type RichText = RichTextSegment[];

export type Alignment = "center" | "right" | "justify";

export interface BlockStatus {
  editable: boolean;
  exportable: boolean;
  lossyReasons: string[];
}

export interface CanonicalBlock {
  /** Kept through every conversion. */
  id: string;
  type: string;
  data: Record<string, unknown>;
  /** Written only when non-empty. */
  children?: CanonicalBlock[];
  status?: BlockStatus;
  notionId?: string;
  /** For "unsupported" blocks: whatever could be kept. */
  raw?: unknown;
}

export interface FileAddress {
  url: string;
}

/** `data` of image, video, file, pdf and audio blocks. */
export interface FileObject {
  type: "external" | "file";
  external?: FileAddress;
  file?: FileAddress;
  assetId?: string;
  name?: string;
  caption?: RichText;
  /** Images only, in pixels. */
  width?: number;
  height?: number;
  /** Images only, percentages cut from each side. */
  crop?: { left: number; top: number; right: number; bottom: number };
  alignment?: Alignment;
}

export type CalloutIcon = { type: "emoji"; emoji: string } | { type: "external"; external: FileAddress } | { type: "file"; file: FileAddress };

/** Spacing and alignment any text-bearing block may carry in `data`. */
export interface TextLayout {
  alignment?: Alignment;
  /** A multiplier, as text. */
  lineHeight?: string;
  /** Pixels, as text. */
  marginTop?: string;
  marginBottom?: string;
  /** Pixels; drawn by the faithful view only. */
  indent?: number;
}

export interface TextBlockData extends TextLayout {
  rich_text: RichText;
  color: CanonicalColor;
}

export interface HeadingData extends TextBlockData {
  is_toggleable: boolean;
}

export interface ToDoData extends TextBlockData {
  checked: boolean;
}

export interface CalloutData extends TextBlockData {
  icon: CalloutIcon | null;
}

export interface CodeData extends TextLayout {
  rich_text: RichText;
  language: string;
  caption: RichText;
}

export interface LinkCardData {
  url: string;
  caption: RichText;
}

export interface PageLinkData {
  pageId: string;
  title: string;
  icon: string;
}

export type CellAlign = "left" | "center" | "right" | "justify" | null;

export interface TableData {
  table_width: number;
  has_column_header: boolean;
  has_row_header: boolean;
  /** Twips. */
  columnWidths?: number[];
  tableWidthTwips?: number;
}

export interface TableRowData {
  cells: RichText[];
  cellAligns?: CellAlign[];
}
