import type { EditorBlock, EditorInline, EditorTableContent } from "../../document";

// Word and character counts under the editor.

function inlineText(content: EditorInline[]): string {
  return content.map((item) => (item.type === "link" ? item.content.map((run) => run.text).join("") : item.text)).join("");
}

function tableText(content: EditorTableContent): string {
  return content.rows
    .map((row) => row.cells.map((cell) => inlineText(Array.isArray(cell) ? cell : cell.content)).join(" "))
    .join("\n");
}

function blockLines(block: EditorBlock, out: string[]): void {
  const content = block.content;
  if (Array.isArray(content)) out.push(inlineText(content));
  else if (content && content.type === "tableContent") out.push(tableText(content));
  else out.push("");
  for (const child of block.children ?? []) blockLines(child, out);
}

/** The document's text: every block's inline text, children included, joined by line breaks. */
export function documentText(blocks: readonly EditorBlock[]): string {
  const lines: string[] = [];
  for (const block of blocks) blockLines(block, lines);
  return lines.join("\n");
}

/** Words (whitespace-separated pieces) and characters (length without line breaks). */
export function countText(text: string): { words: number; characters: number } {
  const words = text.split(/\s+/).filter(Boolean).length;
  return { words, characters: text.replace(/[\r\n]/g, "").length };
}
