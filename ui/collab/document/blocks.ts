import type { CanonicalBlock } from "./types";

// Readers for stored blocks: content comes from the server as JSON and is checked, not trusted.

export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** The stored entry when it is a block record with a string id and type (its `data` made a record). */
export function readCanonicalBlock(value: unknown): CanonicalBlock | null {
  if (!isRecord(value) || typeof value.id !== "string" || typeof value.type !== "string") return null;
  return { ...(value as unknown as CanonicalBlock), data: isRecord(value.data) ? value.data : {} };
}

/** The stored blocks of a list, skipping entries that are not blocks. */
export function readCanonicalBlocks(value: unknown): CanonicalBlock[] {
  return Array.isArray(value) ? value.map(readCanonicalBlock).filter((b): b is CanonicalBlock => b !== null) : [];
}

/** The address of a file object: `external.url`, then `file.url`, then a bare `url`. */
export function fileAddress(data: Record<string, unknown>): string {
  for (const source of [data.external, data.file]) {
    if (isRecord(source) && typeof source.url === "string" && source.url) return source.url;
  }
  return typeof data.url === "string" ? data.url : "";
}
