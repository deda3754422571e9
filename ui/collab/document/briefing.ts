import { fileAddress, readCanonicalBlocks } from "./blocks";
import { DEFAULT_ANNOTATIONS, plainText, textSegment } from "./richText";
import type { CanonicalBlock, RichText } from "./types";

// Conversions between a task's briefing blocks and canonical blocks, used where a briefing is
// edited in the block editor and where planning items carry one.

export type BriefingBlockType = "text" | "h1" | "h2" | "h3" | "bullet" | "numbered" | "todo" | "image" | "table";

export interface BriefingImage {
  url: string;
  name: string;
  kind: "upload" | "external";
  downloadUrl: string;
}

export interface BriefingBlock {
  id: string;
  type: BriefingBlockType;
  text: string;
  /** To-do blocks only. */
  checked?: boolean;
  /** Image blocks only. */
  image?: BriefingImage;
  /** Table blocks only. */
  columns?: string[];
  rows?: string[][];
}

export interface IdSource {
  /** A new block id; injected so conversions stay deterministic in tests. */
  newId?: () => string;
}

let briefingCounter = 0;
/** A briefing block id: "b", the current time in base 36 and a running counter in base 36. */
export function newBriefingId(now: number = Date.now()): string {
  briefingCounter += 1;
  return `b${now.toString(36)}${briefingCounter.toString(36)}`;
}

function newCanonicalId(): string {
  return crypto.randomUUID();
}

const TO_CANONICAL: Record<string, string> = {
  text: "paragraph",
  h1: "heading_1",
  h2: "heading_2",
  h3: "heading_3",
  bullet: "bulleted_list_item",
  numbered: "numbered_list_item",
  todo: "to_do",
};

function strings(value: unknown): string[] {
  return Array.isArray(value) ? value.map((v) => (typeof v === "string" ? v : String(v ?? ""))) : [];
}

function richText(text: string): RichText {
  return text ? [textSegment(text, { ...DEFAULT_ANNOTATIONS })] : [];
}

/** Briefing blocks as canonical blocks, each with a new id; image blocks without an address are dropped. */
export function briefingToCanonical(blocks: readonly BriefingBlock[], { newId = newCanonicalId }: IdSource = {}): CanonicalBlock[] {
  const out: CanonicalBlock[] = [];
  for (const block of blocks) {
    if (block.type === "image") {
      const url = block.image?.url ?? "";
      if (!url) continue;
      out.push({ id: newId(), type: "image", data: { type: "external", external: { url }, name: block.image?.name ?? "" } });
      continue;
    }
    if (block.type === "table") {
      const columns = strings(block.columns);
      const lines = [...(columns.length ? [columns.join(" | ")] : []), ...(block.rows ?? []).map((row) => strings(row).join(" | "))];
      out.push({ id: newId(), type: "paragraph", data: { rich_text: richText(lines.join("\n")), color: "default" } });
      continue;
    }
    const type = TO_CANONICAL[block.type] ?? "paragraph";
    const data: Record<string, unknown> = { rich_text: richText(block.text ?? ""), color: "default" };
    if (type === "to_do") data.checked = block.checked === true;
    out.push({ id: newId(), type, data });
  }
  return out;
}

const TO_BRIEFING: Record<string, BriefingBlockType> = {
  heading_1: "h1",
  heading_2: "h2",
  heading_3: "h3",
  bulleted_list_item: "bullet",
  numbered_list_item: "numbered",
  to_do: "todo",
};

function depthFirst(blocks: unknown): CanonicalBlock[] {
  return readCanonicalBlocks(blocks).flatMap((b) => [b, ...depthFirst(b.children)]);
}

/** The text of a block: its rich text; a table row's cells joined by " | ". */
function blockText(block: CanonicalBlock): string {
  if (block.type === "table_row" && Array.isArray(block.data.cells)) return block.data.cells.map(plainText).join(" | ");
  return plainText(block.data.rich_text);
}

function briefingImage(block: CanonicalBlock): BriefingImage | null {
  const url = fileAddress(block.data);
  if (!url) return null;
  const name = typeof block.data.name === "string" && block.data.name ? block.data.name : "imagem";
  return { url, name, kind: /^data:/i.test(url) ? "upload" : "external", downloadUrl: url };
}

/**
 * Canonical blocks as briefing blocks, children after their parent (depth first). Images without
 * an address are dropped; an empty result is one empty text block.
 */
export function canonicalToBriefing(blocks: readonly unknown[], { newId = () => newBriefingId() }: IdSource = {}): BriefingBlock[] {
  const out: BriefingBlock[] = [];
  for (const block of depthFirst(blocks)) {
    if (block.type === "image") {
      const image = briefingImage(block);
      if (image) out.push({ id: newId(), type: "image", text: "", image });
      continue;
    }
    const type = TO_BRIEFING[block.type] ?? "text";
    const entry: BriefingBlock = { id: newId(), type, text: blockText(block) };
    if (type === "todo") entry.checked = block.data.checked === true;
    out.push(entry);
  }
  return out.length ? out : [{ id: newId(), type: "text", text: "" }];
}

const FILE_TYPES = new Set(["image", "video", "file", "pdf"]);

/** Canonical blocks as plain text, one line per block, depth first; files show as "[imagem: …]", dividers as nothing. */
export function canonicalToPlainText(blocks: readonly unknown[]): string {
  const lines: string[] = [];
  for (const block of depthFirst(blocks)) {
    if (FILE_TYPES.has(block.type)) {
      const url = fileAddress(block.data);
      const name = typeof block.data.name === "string" && block.data.name ? block.data.name : url;
      if (url) lines.push(`[imagem: ${name}]`);
      continue;
    }
    if (block.type === "divider") continue;
    const text = blockText(block);
    if (text) lines.push(text);
  }
  return lines.join("\n");
}

/** The briefing images of canonical blocks: every image block with an address, depth first. */
export function canonicalToBriefingImages(blocks: readonly unknown[]): BriefingImage[] {
  return depthFirst(blocks)
    .filter((b) => b.type === "image")
    .map(briefingImage)
    .filter((i): i is BriefingImage => i !== null);
}

/** Plain text as canonical paragraphs, one per line, empty lines included. */
export function plainTextToCanonical(text: string, { newId = newCanonicalId }: IdSource = {}): CanonicalBlock[] {
  return text.split(/\r?\n/).map((line) => ({ id: newId(), type: "paragraph", data: { rich_text: richText(line), color: "default" } }));
}
