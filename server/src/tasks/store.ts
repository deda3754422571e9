import type { Queryable } from "../db/engine.ts";

/** A task as clients see it. */
export interface TaskRecord {
  id: string;
  workspaceId: string;
  title: string;
  status: string;
  clientName: string | null;
  meta: unknown;
  createdAt: number;
  updatedAt: number;
}

function parseMeta(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return {};
  }
}

export class TaskStore {
  constructor(private readonly db: Queryable) {}

  /** The workspace's tasks, oldest first. */
  async ofWorkspace(workspaceId: string): Promise<TaskRecord[]> {
    const rows = await this.db
      .selectFrom("tasks")
      .select(["id", "workspace_id", "title", "status", "client_name", "meta_json", "created_at", "updated_at"])
      .where("workspace_id", "=", workspaceId)
      .orderBy("created_at")
      .orderBy("id")
      .execute();
    return rows.map((row) => ({
      id: row.id,
      workspaceId: row.workspace_id,
      title: row.title,
      status: row.status,
      clientName: row.client_name,
      meta: parseMeta(row.meta_json),
      createdAt: row.created_at,
      updatedAt: row.updated_at,
    }));
  }
}
