import type { Generated } from "kysely";

export interface ConversationTable {
  id: string;
  workspace_id: string | null;
  title: string | null;
  created_at: number;
  last_message_at: number | null;
}

export interface ConversationMemberTable {
  conversation_id: string;
  user_id: string;
  unread_count: Generated<number>;
}

declare module "../db/tables.ts" {
  interface Tables {
    conversations: ConversationTable;
    conversation_members: ConversationMemberTable;
  }
}
