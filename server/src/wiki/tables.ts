export interface WikiPageTable {
  id: string;
  workspace_id: string;
  /** Null for a root page. */
  parent_id: string | null;
  title: string;
  icon: string | null;
  /** JSON text, or null without a cover. */
  cover_json: string | null;
  sort_order: number;
  /** JSON text of the page style, or null when never set. */
  settings_json: string | null;
  /** JSON text of the older briefing-format blocks, or null. */
  content_json: string | null;
  /** JSON text of the canonical block document, or null. */
  canonical_json: string | null;
  created_by: string;
  created_at: number;
  updated_at: number;
}

// Adds the family's tables to the one typed Tables interface.
declare module "../db/tables.ts" {
  interface Tables {
    wiki_pages: WikiPageTable;
  }
}
