export interface ClientTable {
  id: string;
  workspace_id: string;
  name: string;
  ig_username: string | null;
  ig_user_id: string | null;
  created_at: number;
}

declare module "../db/tables.ts" {
  interface Tables {
    clients: ClientTable;
  }
}
