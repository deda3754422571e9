import { briefingToCanonical, readCanonicalBlocks, type BriefingBlock, type CanonicalBlock } from "../../document";

// Which of a page's two content fields it opens on.

export type ContentMode = "canonical" | "older";

function isRecord(value: unknown): value is Record<string, unknown> {
  return value !== null && typeof value === "object" && !Array.isArray(value);
}

/** The older briefing-format blocks of `content`, as far as they can be read. */
export function readOlderContent(content: unknown): BriefingBlock[] {
  if (!Array.isArray(content)) return [];
  return content.filter((b): b is BriefingBlock => isRecord(b) && typeof b.type === "string" && typeof b.id === "string").map((b) => ({ ...b, text: typeof b.text === "string" ? b.text : "" }));
}

/** Whether the older content holds anything: non-blank text, an image with a picture, or a table with rows or columns. */
export function olderContentHasAnything(content: unknown): boolean {
  return readOlderContent(content).some((b) => {
    if (b.type === "image") return Boolean(b.image?.url);
    if (b.type === "table") return (b.rows?.length ?? 0) > 0 || (b.columns?.length ?? 0) > 0;
    return b.text.trim() !== "";
  });
}

/** The field a page opens on, and the canonical blocks the editor (or the faithful view) starts from. */
export function openingContent(page: { canonicalContent?: unknown; content?: unknown }): { mode: ContentMode; blocks: CanonicalBlock[]; faithful: boolean } {
  const canonical = readCanonicalBlocks(page.canonicalContent);
  if (canonical.length > 0) return { mode: "canonical", blocks: canonical, faithful: true };
  if (olderContentHasAnything(page.content)) return { mode: "older", blocks: briefingToCanonical(readOlderContent(page.content)), faithful: false };
  return { mode: "canonical", blocks: [], faithful: false };
}

/** A title typed in the page view, with the stored one it replaces. */
export interface TitleEdit {
  draft: string;
  stored: string;
}

/** The title to send: trimmed and at most 200 characters; null when blank or equal to the stored one. */
export function titleToSend(draft: string, stored: string): string | null {
  const next = draft.trim().slice(0, 200);
  return next === "" || next === stored ? null : next;
}
