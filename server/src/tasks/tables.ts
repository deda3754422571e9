import type { Generated } from "kysely";

export interface TaskTable {
  id: string;
  workspace_id: string;
  title: string;
  status: string;
  client_name: string | null;
  /** The web UI's free-form fields (JSON text); stored art appears as "/img/task/{id}/{slot}". */
  meta_json: Generated<string>;
  created_at: number;
  updated_at: number;
  urgency: string | null;
  due_at: number | null;
  client_id: string | null;
  assigned_to_id: string | null;
  created_by_id: string | null;
}

/** One stored picture of a task's art, by slot; the bytes are an object named by their digest. */
export interface TaskPictureTable {
  task_id: string;
  slot: string;
  mime: string;
  digest: string;
  object_key: string;
  size: number;
}

export interface TaskCommentTable {
  id: string;
  task_id: string;
  author_id: string;
  body: string;
  /** Member ids mentioned (JSON list). */
  mentions_json: string;
  created_at: number;
}

/** The content of a task after one save; the newest is the current one. */
export interface TaskVersionTable {
  id: string;
  task_id: string;
  number: number;
  title: string;
  status: string;
  meta_json: string;
  /** The art as it was (JSON list of slot, mime, digest, object key, size). */
  pictures_json: string;
  author_id: string;
  created_at: number;
}

// Adds the family's tables to the one typed Tables interface.
declare module "../db/tables.ts" {
  interface Tables {
    tasks: TaskTable;
    task_pictures: TaskPictureTable;
    task_comments: TaskCommentTable;
    task_versions: TaskVersionTable;
  }
}
