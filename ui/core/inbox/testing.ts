// Small builders for inbox tests.
import type { InboxItem } from "./types";

let serial = 0;

/** An unread, unarchived item created at `createdAt`; `fields` override anything. */
export function item(fields: Partial<InboxItem> = {}): InboxItem {
  serial += 1;
  return { id: `i${serial}`, type: "comment.mention", body: `Item ${serial}`, createdAt: "2026-12-16T12:00:00", ...fields };
}

/** Identity translation: the Portuguese text with its placeholders filled. */
export function ptText(text: string, params?: Record<string, unknown>): string {
  return Object.entries(params ?? {}).reduce((out, [name, value]) => out.split(`{${name}}`).join(String(value)), text);
}
