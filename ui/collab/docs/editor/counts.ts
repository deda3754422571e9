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

/** The smallest part of an editor node the fast count reads. */
export interface TextNode {
  type: { name: string; spec: { group?: string } };
  textContent: string;
  childCount: number;
  child(index: number): TextNode;
  descendants(visit: (node: TextNode) => boolean | void): void;
}

/**
 * The same text as `documentText`, read straight from the editor's node tree: building the
 * editor's block objects for a long page on every pause in typing costs more than the count.
 */
export function nodeTreeText(doc: TextNode): string {
  const lines: string[] = [];
  doc.descendants((node) => {
    if (node.type.spec.group !== "blockContent") return true;
    if (node.type.name === "table") {
      const rows: string[] = [];
      for (let r = 0; r < node.childCount; r++) {
        const row = node.child(r);
        const cells: string[] = [];
        for (let c = 0; c < row.childCount; c++) cells.push(row.child(c).textContent);
        rows.push(cells.join(" "));
      }
      lines.push(rows.join("\n"));
    } else lines.push(node.textContent);
    return false;
  });
  return lines.join("\n");
}
