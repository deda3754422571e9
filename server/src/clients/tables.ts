export interface ClientTable {
  id: string;
  workspace_id: string;
  name: string;
  ig_username: string | null;
  ig_user_id: string | null;
  created_at: number;
  /** JSON lists of the brand kit; null when the client has none. */
  brand_logos: string | null;
  brand_fonts: string | null;
  brand_colors: string | null;
  brand_patterns: string | null;
}

declare module "../db/tables.ts" {
  interface Tables {
    clients: ClientTable;
  }
}
