import type { BlockStatus } from "./types";

// Fidelity bookkeeping: what a block can do after leaving its source (edited natively, exported
// again) and why not. Reason texts are stored with the page and shown to people, so they are data
// and stay exactly as written here.

export type FidelityClass = "A" | "B" | "C";

const CLASS_A = new Set([
  "paragraph", "heading_1", "heading_2", "heading_3", "bulleted_list_item", "numbered_list_item", "to_do", "toggle",
  "quote", "callout", "code", "equation", "divider", "image", "video", "file", "pdf", "audio", "bookmark", "embed",
  "table", "table_row", "column_list", "column", "child_page", "child_database", "table_of_contents", "breadcrumb",
  "link_to_page", "zezozudevPageLink", "pageBreak",
]);
const CLASS_B = new Set(["link_preview", "synced_block", "template"]);

const EDITABLE = new Set([
  "paragraph", "heading_1", "heading_2", "heading_3", "bulleted_list_item", "numbered_list_item", "to_do", "quote",
  "code", "image", "table", "toggle", "divider", "video", "file", "pdf", "audio", "callout", "equation", "bookmark",
  "embed", "zezozudevPageLink", "pageBreak",
]);

/** A for faithfully kept types, B for visible but not re-creatable ones, C for opaque ones (unsupported and unknown). */
export function fidelityClass(type: string): FidelityClass {
  if (CLASS_B.has(type)) return "B";
  if (CLASS_A.has(type)) return "A";
  return "C";
}

/** Whether the editor edits blocks of this type natively. */
export function isEditableType(type: string): boolean {
  return EDITABLE.has(type);
}

export const classBReason = (type: string) => `classe B: '${type}' visível porém não-recriável via API (export-novo lossy)`;
export const classCReason = (type: string) => `classe C: '${type}' opaco — preserva só id/tipo/posição`;
export const notEditableReason = (type: string) => `'${type}' sem edição nativa no editor → exibido como bloco read-only (notionRaw)`;
export const headingClampReason = (level: number) => `heading level ${level} não existe no Notion → clampado p/ H3`;
export const unmappedEditorTypeReason = (type: string) => `bloco BlockNote '${type}' não mapeado → preservado como 'unsupported'`;
export const COLOR_CONFLICT_REASON = "BlockNote tinha textColor E backgroundColor; Notion guarda 1 cor → priorizado o background";
export const RAW_RECOVERY_REASON = "notionRaw sem props.canonical — bloco recuperado como 'unsupported'";

/**
 * The status of a block of `type`: the reasons it already carried, then (without duplicates) the
 * class reason, the not-editable reason and the reasons found while converting it.
 */
export function computeStatus(type: string, previousReasons: readonly string[], conversionReasons: readonly string[] = []): BlockStatus {
  const cls = fidelityClass(type);
  const editable = isEditableType(type);
  const reasons = [...previousReasons];
  if (cls === "B") reasons.push(classBReason(type));
  if (cls === "C") reasons.push(classCReason(type));
  if (!editable) reasons.push(notEditableReason(type));
  reasons.push(...conversionReasons);
  return { editable, exportable: cls !== "C", lossyReasons: [...new Set(reasons)] };
}

/** The lossy reasons stored on a block, ignoring anything that is not a list of texts. */
export function storedReasons(status: unknown): string[] {
  if (typeof status !== "object" || status === null) return [];
  const reasons = (status as { lossyReasons?: unknown }).lossyReasons;
  return Array.isArray(reasons) ? reasons.filter((r): r is string => typeof r === "string") : [];
}
