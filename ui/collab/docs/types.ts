// A docs page as the API server keeps it ("wiki" pages). Content fields are stored JSON and are
// read through the document model's checked readers, never trusted as typed.

export type CoverType = "gradient" | "image";

export interface PageCover {
  type: CoverType;
  /** Gallery id for a gradient; an address or inline data address for an image. */
  value: string;
  /** Vertical position of an image, 0-100. */
  position?: number;
}

export interface SheetMargins {
  topMm: number;
  rightMm: number;
  bottomMm: number;
  leftMm: number;
}

export interface PageSettings {
  layout: "infinite" | "a4";
  docType: "blocks" | "paged";
  width: "default" | "wide" | "full";
  pageMargin: "narrow" | "default" | "wide";
  textSize: "small" | "default" | "large";
  font: "default" | "serif" | "mono";
  lineSpacing: "1" | "1.15" | "1.5" | "2";
  paragraphSpacing: "none" | "small" | "default" | "large";
  pageColor: "default" | "gray" | "sepia" | "blue" | "green";
  margins: SheetMargins;
  /** Page size taken from an imported Word file; kept as it came. */
  docxPageSize?: unknown;
}

export interface WikiPage {
  id: string;
  parentId: string | null;
  title: string;
  icon: string | null;
  cover: PageCover | null;
  sortOrder: number;
  createdAt: string;
  updatedAt: string;
  settings?: Partial<PageSettings> | null;
  canonicalContent?: unknown;
  content?: unknown;
}

export interface PageChanges {
  title?: string;
  /** A move in the tree: the new parent (null for the root) and place among the siblings. */
  parentId?: string | null;
  sortOrder?: number;
  icon?: string | null;
  cover?: PageCover | null;
  settings?: PageSettings;
  content?: unknown;
  canonicalContent?: unknown;
}

export interface NewPage {
  title: string;
  parentId: string | null;
  settings?: Partial<PageSettings>;
}
