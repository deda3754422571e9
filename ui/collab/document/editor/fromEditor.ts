import { computeStatus, headingClampReason, RAW_RECOVERY_REASON, storedReasons, unmappedEditorTypeReason } from "../fidelity";
import { plainRichText } from "../richText";
import { safeEmbedUrl, safeFileUrl, safeLinkUrl } from "../sanitize";
import type { CanonicalBlock, CellAlign, FileObject, RichText } from "../types";
import { inlineToRichText } from "./inline";
import { colorFromEditor, readAlignment, spacingFromEditor } from "./props";

type Data = Record<string, unknown>;

interface InputBlock {
  id: string;
  type: string;
  props: Data;
  content: unknown;
  children: unknown;
}

const TEXT_TYPES: Record<string, string> = {
  paragraph: "paragraph",
  quote: "quote",
  bulletListItem: "bulleted_list_item",
  numberedListItem: "numbered_list_item",
  checkListItem: "to_do",
  toggleListItem: "toggle",
};

function isRecord(value: unknown): value is Data {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

function text(value: unknown): string {
  return typeof value === "string" ? value : "";
}

function readInput(value: unknown): InputBlock | null {
  if (!isRecord(value) || typeof value.id !== "string" || typeof value.type !== "string") return null;
  return { id: value.id, type: value.type, props: isRecord(value.props) ? value.props : {}, content: value.content, children: value.children };
}

function layout(props: Data): Data {
  const alignment = readAlignment(props.textAlignment);
  return { ...(alignment ? { alignment } : {}), ...spacingFromEditor(props) };
}

function fileData(block: InputBlock): FileObject {
  const p = block.props;
  const url = safeFileUrl(p.url, block.type === "image" ? "image" : "other") ?? "";
  const mode = p.notionFileMode === "file" && url ? "file" : "external";
  const data: FileObject = mode === "file" ? { type: "file", file: { url } } : { type: "external", external: { url } };
  if (text(p.assetId)) data.assetId = text(p.assetId);
  if (text(p.name)) data.name = text(p.name);
  if (text(p.caption)) data.caption = plainRichText(text(p.caption));
  const width = typeof p.previewWidth === "number" ? p.previewWidth : Number(p.previewWidth);
  if (Number.isFinite(width) && width > 0) data.width = Math.round(width);
  const alignment = readAlignment(p.textAlignment);
  if (alignment) data.alignment = alignment;
  return data;
}

function cellContent(cell: unknown): unknown {
  return isRecord(cell) && cell.type === "tableCell" ? cell.content : cell;
}

function parseCellAligns(value: unknown): (CellAlign[] | null)[] {
  if (typeof value !== "string" || !value) return [];
  try {
    const parsed: unknown = JSON.parse(value);
    if (!Array.isArray(parsed)) return [];
    const allowed = new Set(["left", "center", "right", "justify"]);
    return parsed.map((row) =>
      Array.isArray(row) ? row.map((a): CellAlign => (typeof a === "string" && allowed.has(a) ? (a as CellAlign) : null)) : null,
    );
  } catch {
    return [];
  }
}

function tableBlock(block: InputBlock, reasons: string[]): Omit<CanonicalBlock, "status"> {
  const p = block.props;
  const content = isRecord(block.content) ? block.content : {};
  const rowsIn = Array.isArray(content.rows) ? content.rows : [];
  const aligns = parseCellAligns(p.cellAligns);
  const rows: CanonicalBlock[] = rowsIn.map((row, index) => {
    const cells = isRecord(row) && Array.isArray(row.cells) ? row.cells : [];
    const rowAligns = aligns[index];
    return {
      id: `${block.id}:row:${index}`,
      type: "table_row",
      data: {
        cells: cells.map((cell) => inlineToRichText(cellContent(cell), reasons)),
        ...(rowAligns ? { cellAligns: rowAligns } : {}),
      },
    };
  });
  const firstRowCells = rows[0] ? (rows[0].data.cells as RichText[]).length : 0;
  const stated = typeof p.tableWidth === "number" && p.tableWidth > 0 ? p.tableWidth : 0;
  // The rows are what the editor holds; the stated width goes stale once a column is added.
  const data: Data = {
    table_width: firstRowCells || stated,
    has_column_header: p.hasColumnHeader === true,
    has_row_header: p.hasRowHeader === true,
  };
  if (Array.isArray(content.columnWidths)) {
    // Positions matter (a width belongs to its column), so an unset width stays as 0.
    const widths = content.columnWidths.map((w) => (typeof w === "number" && w > 0 ? Math.round(w * 15) : 0));
    if (widths.some((w) => w > 0)) data.columnWidths = widths;
  }
  if (typeof p.tableWidthTwips === "number" && p.tableWidthTwips > 0) data.tableWidthTwips = p.tableWidthTwips;
  return { id: block.id, type: "table", data, children: rows };
}

function rawBlock(block: InputBlock): { block: Omit<CanonicalBlock, "status">; previous: string[]; reasons: string[] } {
  const source = text(block.props.canonical);
  let parsed: unknown = null;
  try {
    parsed = source ? JSON.parse(source) : null;
  } catch {
    parsed = null;
  }
  if (!isRecord(parsed) || typeof parsed.type !== "string") {
    return {
      block: { id: block.id, type: "unsupported", data: {}, raw: { recoveredFrom: "notionRaw", props: block.props } },
      previous: [],
      reasons: [RAW_RECOVERY_REASON],
    };
  }
  // The editor's id wins: a duplicated box keeps the stored JSON of the original.
  const { children: _storedChildren, status, ...rest } = parsed as unknown as CanonicalBlock;
  return { block: { ...rest, id: block.id, data: isRecord(parsed.data) ? parsed.data : {} }, previous: storedReasons(status), reasons: [] };
}

function convertBlock(block: InputBlock): CanonicalBlock {
  const p = block.props;
  const reasons: string[] = [];
  let previous: string[] = [];
  let result: Omit<CanonicalBlock, "status">;
  const textType = TEXT_TYPES[block.type];
  if (textType) {
    const data: Data = { rich_text: inlineToRichText(block.content, reasons), color: colorFromEditor(p.textColor, p.backgroundColor, reasons), ...layout(p) };
    if (textType === "to_do") data.checked = p.checked === true;
    result = { id: block.id, type: textType, data };
  } else {
    switch (block.type) {
      case "heading": {
        const level = Math.max(1, Math.trunc(Number(p.level)) || 1);
        if (level > 3) reasons.push(headingClampReason(level));
        const data: Data = {
          rich_text: inlineToRichText(block.content, reasons),
          color: colorFromEditor(p.textColor, p.backgroundColor, reasons),
          is_toggleable: false,
          ...layout(p),
        };
        result = { id: block.id, type: `heading_${Math.min(level, 3)}`, data };
        break;
      }
      case "codeBlock":
        result = {
          id: block.id,
          type: "code",
          data: { rich_text: inlineToRichText(block.content, reasons), language: text(p.language) || "plain text", caption: [] },
        };
        break;
      case "image":
      case "video":
      case "audio":
        result = { id: block.id, type: block.type, data: { ...fileData(block) } };
        break;
      case "file":
        result = { id: block.id, type: p.notionType === "pdf" ? "pdf" : "file", data: { ...fileData(block) } };
        break;
      case "table":
        result = tableBlock(block, reasons);
        break;
      case "notionCallout": {
        const emoji = text(p.icon);
        result = {
          id: block.id,
          type: "callout",
          data: {
            rich_text: inlineToRichText(block.content, reasons),
            icon: emoji ? { type: "emoji", emoji } : null,
            color: text(p.bgColor) || "default",
          },
        };
        break;
      }
      case "divider":
        result = { id: block.id, type: "divider", data: {} };
        break;
      case "notionEquation":
        result = { id: block.id, type: "equation", data: { expression: text(p.expression) } };
        break;
      case "notionBookmark":
        result = { id: block.id, type: "bookmark", data: { url: safeLinkUrl(p.url) ?? "", caption: plainRichText(text(p.caption)) } };
        break;
      case "notionEmbed":
        result = { id: block.id, type: "embed", data: { url: safeEmbedUrl(p.url) ?? "", caption: plainRichText(text(p.caption)) } };
        break;
      case "zezozudevPageLink":
        result = { id: block.id, type: "zezozudevPageLink", data: { pageId: text(p.pageId), title: text(p.title), icon: text(p.icon) } };
        break;
      case "pageBreak":
        result = { id: block.id, type: "pageBreak", data: {} };
        break;
      case "notionRaw": {
        const raw = rawBlock(block);
        result = raw.block;
        previous = raw.previous;
        reasons.push(...raw.reasons);
        break;
      }
      default:
        result = {
          id: block.id,
          type: "unsupported",
          data: {},
          raw: { blockNoteType: block.type, props: block.props, content: block.content ?? null },
        };
        reasons.push(unmappedEditorTypeReason(block.type));
    }
  }
  const out: CanonicalBlock = { ...result, status: computeStatus(result.type, previous, reasons) };
  const children = [...(result.children ?? []), ...convertList(block.children)];
  if (children.length > 0) out.children = children;
  else delete out.children;
  return out;
}

function convertList(blocks: unknown): CanonicalBlock[] {
  if (!Array.isArray(blocks)) return [];
  return blocks.map(readInput).filter((b): b is InputBlock => b !== null).map(convertBlock);
}

/**
 * The editor's document as canonical blocks, each with its status recomputed. Entries that are not
 * records with a string `id` and `type` are dropped; unknown editor types are kept as "unsupported".
 */
export function editorToCanonical(document: readonly unknown[] | null | undefined): CanonicalBlock[] {
  return convertList(document ?? []);
}
