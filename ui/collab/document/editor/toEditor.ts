import { fileAddress, isRecord, readCanonicalBlocks } from "../blocks";
import { fidelityClass } from "../fidelity";
import { plainText } from "../richText";
import { safeEmbedUrl, safeFileUrl, safeLinkUrl } from "../sanitize";
import type { CanonicalBlock } from "../types";
import { richTextToInline } from "./inline";
import { colorToEditor, readAlignment, spacingToEditor } from "./props";
import type { EditorBlock, EditorPropValue, EditorTableContent } from "./types";

const PREVIEW_LENGTH = 280;

const TEXT_TYPES: Record<string, string> = {
  paragraph: "paragraph",
  quote: "quote",
  bulleted_list_item: "bulletListItem",
  numbered_list_item: "numberedListItem",
  to_do: "checkListItem",
  toggle: "toggleListItem",
  heading_1: "heading",
  heading_2: "heading",
  heading_3: "heading",
};

const FILE_TYPES: Record<string, string> = { image: "image", video: "video", audio: "audio", file: "file", pdf: "file" };

function text(value: unknown): string {
  return typeof value === "string" ? value : "";
}

function alignmentProp(data: Record<string, unknown>): Record<string, EditorPropValue> {
  return { textAlignment: readAlignment(data.alignment) ?? "left" };
}

function fileProps(block: CanonicalBlock): Record<string, EditorPropValue> {
  const d = block.data;
  const props: Record<string, EditorPropValue> = {
    url: safeFileUrl(fileAddress(d), block.type === "image" ? "image" : "other") ?? "",
    caption: plainText(d.caption),
    name: text(d.name),
    assetId: text(d.assetId),
    notionFileMode: d.type === "file" ? "file" : d.type === "external" ? "external" : "",
    ...alignmentProp(d),
  };
  if (typeof d.width === "number" && d.width > 0) props.previewWidth = Math.round(d.width);
  if (block.type !== "image") props.notionType = block.type;
  return props;
}

function tableBlock(block: CanonicalBlock): EditorBlock {
  const d = block.data;
  const rows = readCanonicalBlocks(block.children).filter((r) => r.type === "table_row");
  const cellsOf = (row: CanonicalBlock) => (Array.isArray(row.data.cells) ? row.data.cells : []);
  const firstRowCells = rows[0] ? cellsOf(rows[0]).length : 0;
  const props: Record<string, EditorPropValue> = {
    tableWidth: typeof d.table_width === "number" ? d.table_width : firstRowCells,
    hasColumnHeader: d.has_column_header === true,
    hasRowHeader: d.has_row_header === true,
  };
  if (typeof d.tableWidthTwips === "number") props.tableWidthTwips = d.tableWidthTwips;
  const aligns = rows.map((row) => (Array.isArray(row.data.cellAligns) ? row.data.cellAligns : null));
  if (aligns.some((a) => a !== null)) props.cellAligns = JSON.stringify(aligns);
  const content: EditorTableContent = {
    type: "tableContent",
    rows: rows.map((row) => ({ cells: cellsOf(row).map((cell) => richTextToInline(cell)) })),
  };
  if (Array.isArray(d.columnWidths)) {
    content.columnWidths = d.columnWidths.map((w) => (typeof w === "number" && w > 0 ? Math.round(w / 15) : undefined));
  }
  return { id: block.id, type: "table", props, content, children: [] };
}

function rawBlock(block: CanonicalBlock): EditorBlock {
  // The children travel as editor blocks (so they stay editable), not inside the stored JSON.
  const { children, ...withoutChildren } = block;
  const richPreview = plainText(block.data.rich_text);
  return {
    id: block.id,
    type: "notionRaw",
    props: {
      canonical: JSON.stringify(withoutChildren),
      notionType: block.type,
      notionFidelity: fidelityClass(block.type),
      notionId: text(block.notionId),
      preview: (richPreview || plainText(block.data.caption)).slice(0, PREVIEW_LENGTH),
    },
    children: convertList(children),
  };
}

function convertBlock(block: CanonicalBlock): EditorBlock {
  const d = block.data;
  const editorType = TEXT_TYPES[block.type];
  if (editorType) {
    const props: Record<string, EditorPropValue> = { ...colorToEditor(d.color), ...alignmentProp(d), ...spacingToEditor(d) };
    if (editorType === "heading") props.level = Number(block.type.slice(-1));
    if (editorType === "checkListItem") props.checked = d.checked === true;
    return { id: block.id, type: editorType, props, content: richTextToInline(d.rich_text), children: convertList(block.children) };
  }
  const fileType = FILE_TYPES[block.type];
  if (fileType) {
    return { id: block.id, type: fileType, props: fileProps(block), children: block.type === "image" ? convertList(block.children) : [] };
  }
  switch (block.type) {
    case "code":
      return {
        id: block.id,
        type: "codeBlock",
        props: { language: text(d.language), ...alignmentProp(d) },
        content: richTextToInline(d.rich_text),
        children: convertList(block.children),
      };
    case "table":
      return tableBlock(block);
    case "callout": {
      const icon = isRecord(d.icon) && d.icon.type === "emoji" ? text(d.icon.emoji) : "";
      const bgColor = typeof d.color === "string" && d.color ? d.color : "default";
      return { id: block.id, type: "notionCallout", props: { icon, bgColor }, content: richTextToInline(d.rich_text), children: convertList(block.children) };
    }
    case "divider":
      return { id: block.id, type: "divider", props: {}, children: [] };
    case "equation":
      return { id: block.id, type: "notionEquation", props: { expression: text(d.expression) }, children: [] };
    case "bookmark":
      return { id: block.id, type: "notionBookmark", props: { url: safeLinkUrl(d.url) ?? "", caption: plainText(d.caption) }, children: [] };
    case "embed":
      return { id: block.id, type: "notionEmbed", props: { url: safeEmbedUrl(d.url) ?? "", caption: plainText(d.caption) }, children: [] };
    case "zezozudevPageLink":
      return { id: block.id, type: "zezozudevPageLink", props: { pageId: text(d.pageId), title: text(d.title), icon: text(d.icon) }, children: [] };
    case "pageBreak":
      return { id: block.id, type: "pageBreak", props: {}, children: [] };
    default:
      return rawBlock(block);
  }
}

function convertList(blocks: unknown): EditorBlock[] {
  return readCanonicalBlocks(blocks).map(convertBlock);
}

/**
 * Canonical blocks as the editor's blocks. Entries without a string id and type are skipped;
 * types the editor cannot edit become read-only `notionRaw` boxes that carry the block along.
 * WARNING: an empty result is a valid document; the editor itself shows one empty paragraph for it.
 */
export function canonicalToEditor(input: { content: readonly unknown[] | null | undefined }): EditorBlock[] {
  return convertList(input.content ?? []);
}
