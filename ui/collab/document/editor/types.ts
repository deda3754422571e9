// The editor's document in its JSON form (blocks with `props`, inline `content` and `children`).
// Written structurally so that the conversions stay free of the editor library; the docs editor
// passes its own blocks in and feeds these out through its block API.

export type EditorPropValue = string | number | boolean | undefined;

export interface EditorStyles {
  bold?: boolean;
  italic?: boolean;
  underline?: boolean;
  strike?: boolean;
  code?: boolean;
  textColor?: string;
  backgroundColor?: string;
  /** CSS font family (the program's own text style). */
  font?: string;
  /** CSS size (the program's own text style). */
  fontSize?: string;
}

export interface EditorText {
  type: "text";
  text: string;
  styles: EditorStyles;
}

export interface EditorLink {
  type: "link";
  href: string;
  content: EditorText[];
}

export type EditorInline = EditorText | EditorLink;

/** A table cell: either its inline content or a cell record holding it. */
export type EditorTableCell = EditorInline[] | { type: "tableCell"; props?: Record<string, EditorPropValue>; content: EditorInline[] };

export interface EditorTableContent {
  type: "tableContent";
  /** Pixels; undefined leaves a column at its natural width. */
  columnWidths?: (number | undefined)[];
  rows: { cells: EditorTableCell[] }[];
}

export interface EditorBlock {
  id: string;
  type: string;
  props: Record<string, EditorPropValue>;
  content?: EditorInline[] | EditorTableContent;
  children: EditorBlock[];
}
