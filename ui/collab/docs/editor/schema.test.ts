// @vitest-environment jsdom
import { BlockNoteEditor } from "@blocknote/core";
import { describe, expect, it } from "vitest";
import { canonicalToEditor, editorToCanonical, textSegment, type Annotations, type CanonicalBlock, type EditorBlock } from "../../document";
import { countText, documentText, nodeTreeText, type TextNode } from "./counts";
import { docsBlockNoteSchema } from "./schema";

const plain: Annotations = { bold: false, italic: false, strikethrough: false, underline: false, code: false, color: "default" };
const seg = (text: string, a: Partial<Annotations> = {}) => textSegment(text, { ...plain, ...a }, null);
const withoutStatus = (blocks: CanonicalBlock[]): CanonicalBlock[] =>
  blocks.map(({ status: _status, children, ...rest }) => (children ? { ...rest, children: withoutStatus(children) } : rest));

// Blocks whose properties exist only because the docs schema adds them to the library's blocks.
const stored: CanonicalBlock[] = [
  {
    id: "p1",
    type: "paragraph",
    data: { rich_text: [seg("Olá", { font: "Georgia, serif", fontSize: "18px" })], color: "default", lineHeight: "1.5", marginTop: "8", marginBottom: "16" },
  },
  { id: "h1", type: "heading_2", data: { rich_text: [seg("Título")], color: "default", is_toggleable: false, lineHeight: "2" } },
  {
    id: "i1",
    type: "image",
    data: { type: "file", file: { url: "https://cdn.exemplo.test/a.png" }, assetId: "asset-1", name: "a.png", width: 320 },
  },
  { id: "f1", type: "pdf", data: { type: "external", external: { url: "https://exemplo.test/a.pdf" }, name: "a.pdf" } },
  {
    id: "tb",
    type: "table",
    data: { table_width: 2, has_column_header: true, has_row_header: false, columnWidths: [1500, 3000], tableWidthTwips: 4500 },
    children: [
      { id: "tb:row:0", type: "table_row", data: { cells: [[seg("a")], [seg("b")]], cellAligns: ["center", null] } },
      { id: "tb:row:1", type: "table_row", data: { cells: [[seg("c")], [seg("d")]] } },
    ],
  },
  { id: "co", type: "callout", data: { rich_text: [seg("atenção")], icon: { type: "emoji", emoji: "⚠️" }, color: "yellow_background" } },
  { id: "eq", type: "equation", data: { expression: "E = mc^2" } },
  { id: "bm", type: "bookmark", data: { url: "https://exemplo.test/artigo", caption: [seg("leia")] } },
  { id: "pl", type: "zezozudevPageLink", data: { pageId: "page-2", title: "Outra", icon: "🚀" } },
  { id: "pb", type: "pageBreak", data: {} },
  { id: "sy", type: "synced_block", data: { anything: [1, 2] }, notionId: "n-1" },
];

describe("docs editor schema", () => {
  it("a document passed through the real editor keeps every property the stored form carries", () => {
    const editor = BlockNoteEditor.create({ schema: docsBlockNoteSchema, initialContent: canonicalToEditor({ content: stored }) as never });
    const back = editorToCanonical(editor.document as unknown as EditorBlock[]);
    expect(withoutStatus(back)).toEqual(withoutStatus(stored));
  });

  it("the library blocks carry the added properties with their defaults", () => {
    const schema = docsBlockNoteSchema.blockSchema;
    expect(Object.keys(schema.paragraph.propSchema)).toEqual(expect.arrayContaining(["lineHeight", "spaceBefore", "spaceAfter"]));
    expect(Object.keys(schema.image.propSchema)).toEqual(expect.arrayContaining(["assetId", "notionFileMode", "notionType"]));
    expect(Object.keys(schema.table.propSchema)).toEqual(expect.arrayContaining(["tableWidth", "cellAligns"]));
    // The library's own shared specs are left as they were.
    expect(Object.keys(schema.codeBlock.propSchema)).not.toContain("lineHeight");
  });

  it("the fast count from the node tree reads the same text as the count from the blocks, tables and children included", () => {
    const nested: CanonicalBlock[] = [
      ...stored,
      { id: "li", type: "bulleted_list_item", data: { rich_text: [seg("pai com  dois espaços")], color: "default" }, children: [{ id: "li2", type: "paragraph", data: { rich_text: [seg("filho")], color: "default" } }] },
    ];
    const editor = BlockNoteEditor.create({ schema: docsBlockNoteSchema, initialContent: canonicalToEditor({ content: nested }) as never });
    const fromBlocks = documentText(editor.document as unknown as EditorBlock[]);
    expect(nodeTreeText(editor.prosemirrorState.doc as unknown as TextNode)).toBe(fromBlocks);
    expect(fromBlocks).toContain("a b\nc d");
    expect(countText("Olá\nmundo  novo\n")).toEqual({ words: 3, characters: 14 });
  });
});
