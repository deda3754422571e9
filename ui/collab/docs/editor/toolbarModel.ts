// Pure rules of the fixed toolbar: what the block-type label says, how the font size steps, and
// whether a list button turns blocks into that list or back into paragraphs.

export interface BlockLike {
  type: string;
  props: Record<string, unknown>;
}

export const BLOCK_TYPE_CHOICES = [
  { key: "paragraph", label: "Texto normal" },
  { key: "h1", label: "Título 1" },
  { key: "h2", label: "Título 2" },
  { key: "h3", label: "Título 3" },
  { key: "quote", label: "Citação" },
  { key: "code", label: "Código" },
] as const;

export type BlockTypeKey = (typeof BLOCK_TYPE_CHOICES)[number]["key"];

/** The Portuguese label of the block holding the cursor; lists included. */
export function blockTypeLabel(block: BlockLike | undefined): string {
  switch (block?.type) {
    case "heading": {
      const level = Number(block.props.level);
      return level === 2 ? "Título 2" : level >= 3 ? "Título 3" : "Título 1";
    }
    case "quote":
      return "Citação";
    case "codeBlock":
      return "Código";
    case "bulletListItem":
      return "Lista";
    case "numberedListItem":
      return "Lista numerada";
    case "checkListItem":
      return "Checklist";
    default:
      return "Texto normal";
  }
}

/** The block a type choice turns the selected blocks into. */
export function blockTypeUpdate(key: BlockTypeKey): { type: string; props?: Record<string, unknown> } {
  switch (key) {
    case "h1":
      return { type: "heading", props: { level: 1 } };
    case "h2":
      return { type: "heading", props: { level: 2 } };
    case "h3":
      return { type: "heading", props: { level: 3 } };
    case "quote":
      return { type: "quote" };
    case "code":
      return { type: "codeBlock" };
    default:
      return { type: "paragraph" };
  }
}

/** Applying a list to blocks that all already are that list turns them back into paragraphs. */
export function listToggleTarget(blocks: readonly BlockLike[], listType: string): string {
  return blocks.length > 0 && blocks.every((b) => b.type === listType) ? "paragraph" : listType;
}

export const FONT_SIZE_PRESETS = [8, 9, 10, 11, 12, 14, 16, 18, 24, 32, 48] as const;

/** The font size one step down or up: from the current size (px) or 16, clamped to 6-96. */
export function stepFontSize(current: string | undefined, step: 1 | -1): number {
  const parsed = current && /^\d+(\.\d+)?px$/.test(current.trim()) ? parseFloat(current) : 16;
  return Math.min(96, Math.max(6, Math.round(parsed) + step));
}

export const FONT_CHOICES = [
  { label: "Padrão", value: "" },
  { label: "Arial", value: "Arial, sans-serif" },
  { label: "Inter", value: "Inter, sans-serif" },
  { label: "Roboto", value: "Roboto, sans-serif" },
  { label: "Times New Roman", value: '"Times New Roman", serif' },
  { label: "Georgia", value: "Georgia, serif" },
  { label: "Courier New", value: '"Courier New", monospace' },
] as const;

export const COLOR_CHOICES = ["default", "gray", "brown", "red", "orange", "yellow", "green", "blue", "purple", "pink"] as const;

/** The styles the format painter copies, taken from the active styles. */
export function copiedFormat(active: Record<string, unknown>): Record<string, unknown> {
  const keys = ["bold", "italic", "underline", "strike", "code", "textColor", "backgroundColor", "font", "fontSize"];
  const out: Record<string, unknown> = {};
  for (const key of keys) if (active[key] !== undefined && active[key] !== false) out[key] = active[key];
  return out;
}

/** A Google Drive file address as Drive's thumbnail address (width 1200); other addresses as given. */
export function driveThumbnail(address: string): string {
  try {
    const url = new URL(address);
    if (url.hostname !== "drive.google.com") return address;
    const id = url.pathname.match(/\/file\/d\/([\w-]+)/)?.[1] ?? url.searchParams.get("id");
    return id ? `https://drive.google.com/thumbnail?id=${encodeURIComponent(id)}&sz=w1200` : address;
  } catch {
    return address;
  }
}
