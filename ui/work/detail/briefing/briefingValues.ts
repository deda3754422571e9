import {
  briefingToCanonical,
  canonicalToBriefing,
  canonicalToBriefingImages,
  canonicalToPlainText,
  plainTextToCanonical,
  readCanonicalBlocks,
  type BriefingBlock as DocumentBriefingBlock,
  type CanonicalBlock,
} from "../../../collab/document";
import type { BoardTask } from "../../tasks/convert";

/** The three values a briefing edit passes on. */
export type BriefingValues = Required<Pick<BoardTask, "briefing" | "briefingImages" | "briefingDoc">>;

/** What the editor opens on: the briefing document, else the plain briefing as one paragraph per line. */
export function briefingEditorBlocks(task: Pick<BoardTask, "briefing" | "briefingDoc">): CanonicalBlock[] {
  const doc = task.briefingDoc ?? [];
  if (doc.length > 0) {
    const blocks: DocumentBriefingBlock[] = doc.map((block) => ({
      ...block,
      text: block.text ?? "",
      image: block.image ? { url: block.image.url, name: block.image.name ?? "", kind: block.image.kind ?? "external", downloadUrl: block.image.downloadUrl ?? block.image.url } : undefined,
    }));
    return briefingToCanonical(blocks);
  }
  return task.briefing ? plainTextToCanonical(task.briefing) : [];
}

/** The values of an edited document: its plain text, its pictures and its briefing blocks. */
export function briefingValuesOf(blocks: readonly CanonicalBlock[]): BriefingValues {
  return { briefing: canonicalToPlainText(blocks), briefingImages: canonicalToBriefingImages(blocks), briefingDoc: canonicalToBriefing(blocks) };
}

/** A heading of the briefing, for the full-screen index. */
export interface BriefingHeading {
  /** Position among the document's headings, to find it on the page. */
  index: number;
  level: 1 | 2 | 3;
  text: string;
}

const LEVELS: Record<string, 1 | 2 | 3> = { h1: 1, h2: 2, h3: 3 };

/** The headings of levels 1 to 3, in order; empty headings are left out of the index. */
export function briefingHeadings(doc: BoardTask["briefingDoc"]): BriefingHeading[] {
  const headings: BriefingHeading[] = [];
  let index = 0;
  for (const block of doc ?? []) {
    const level = LEVELS[block.type];
    if (!level) continue;
    const text = (block.text ?? "").trim();
    if (text) headings.push({ index, level, text });
    index += 1;
  }
  return headings;
}

/** Words of the plain briefing (white-space separated pieces). */
export function wordCount(text: string | undefined): number {
  return (text ?? "").split(/\s+/).filter(Boolean).length;
}

// Re-exported for the editor module, which stays the only place that converts the editor's document.
export { readCanonicalBlocks };
