import { randomUUID } from "node:crypto";
import type { Queryable } from "../db/engine.ts";
import type { ArtMime, StoredPicture, TaskMeta } from "./meta.ts";
import type { TaskTable } from "./tables.ts";

export type TaskRow = Omit<TaskTable, "meta_json"> & { meta_json: string };

export function parseMeta(text: string): TaskMeta {
  try {
    const value: unknown = JSON.parse(text);
    return value && typeof value === "object" && !Array.isArray(value) ? (value as TaskMeta) : {};
  } catch {
    return {};
  }
}

/** Fields kept beside `meta` so the server can answer and filter without reading it. */
export function derivedFields(meta: TaskMeta): Pick<TaskRow, "client_name" | "assigned_to_id" | "urgency"> {
  const first = (value: unknown) => (Array.isArray(value) && typeof value[0] === "string" && value[0] !== "" ? value[0] : null);
  return {
    client_name: first(meta.clients),
    assigned_to_id: first(meta.assignees),
    urgency: meta.urgent === true ? "URGENT" : "NORMAL",
  };
}

export interface TaskComment {
  id: string;
  authorName: string;
  body: string;
  createdAt: string;
}

export interface TaskVersion {
  id: string;
  number: number;
  title: string;
  status: string;
  authorName: string;
  createdAt: string;
}

export interface VersionRow {
  id: string;
  number: number;
  title: string;
  status: string;
  meta_json: string;
  pictures_json: string;
}

const TASK_COLUMNS = [
  "id",
  "workspace_id",
  "title",
  "status",
  "client_name",
  "meta_json",
  "created_at",
  "updated_at",
  "urgency",
  "due_at",
  "client_id",
  "assigned_to_id",
  "created_by_id",
] as const;

const iso = (ms: number) => new Date(Number(ms)).toISOString();

export class TaskStore {
  constructor(private readonly db: Queryable) {}

  /** The workspace's tasks, oldest first. */
  ofWorkspace(workspaceId: string): Promise<TaskRow[]> {
    return this.db.selectFrom("tasks").select(TASK_COLUMNS).where("workspace_id", "=", workspaceId).orderBy("created_at").orderBy("id").execute();
  }

  byId(id: string): Promise<TaskRow | undefined> {
    return this.db.selectFrom("tasks").select(TASK_COLUMNS).where("id", "=", id).executeTakeFirst();
  }

  async insert(row: TaskRow): Promise<void> {
    await this.db.insertInto("tasks").values(row).execute();
  }

  async update(id: string, changes: Partial<Omit<TaskRow, "id" | "workspace_id">>): Promise<void> {
    await this.db.updateTable("tasks").set(changes).where("id", "=", id).execute();
  }

  async delete(id: string): Promise<void> {
    await this.db.deleteFrom("tasks").where("id", "=", id).execute();
  }

  /** The client of the workspace a task names (by name, as `meta.clients` does). */
  async clientIdByName(workspaceId: string, name: string | null): Promise<string | null> {
    if (name === null) return null;
    const row = await this.db.selectFrom("clients").select("id").where("workspace_id", "=", workspaceId).where("name", "=", name).executeTakeFirst();
    return row?.id ?? null;
  }

  // ---- Art ----

  /** Stored pictures of these tasks, by task id. */
  async picturesOf(taskIds: readonly string[]): Promise<Map<string, StoredPicture[]>> {
    const byTask = new Map<string, StoredPicture[]>();
    if (taskIds.length === 0) return byTask;
    const rows = await this.db.selectFrom("task_pictures").selectAll().where("task_id", "in", [...taskIds]).execute();
    for (const row of rows) {
      const list = byTask.get(row.task_id) ?? [];
      list.push({ slot: row.slot, mime: row.mime as ArtMime, digest: row.digest, key: row.object_key });
      byTask.set(row.task_id, list);
    }
    return byTask;
  }

  /** Every stored picture of the workspace's tasks (for list answers' covers). */
  async picturesOfWorkspace(workspaceId: string): Promise<Map<string, StoredPicture[]>> {
    const rows = await this.db
      .selectFrom("task_pictures")
      .innerJoin("tasks", "tasks.id", "task_pictures.task_id")
      .select(["task_pictures.task_id", "task_pictures.slot", "task_pictures.mime", "task_pictures.digest", "task_pictures.object_key"])
      .where("tasks.workspace_id", "=", workspaceId)
      .execute();
    const byTask = new Map<string, StoredPicture[]>();
    for (const row of rows) {
      const list = byTask.get(row.task_id) ?? [];
      list.push({ slot: row.slot, mime: row.mime as ArtMime, digest: row.digest, key: row.object_key });
      byTask.set(row.task_id, list);
    }
    return byTask;
  }

  async picture(taskId: string, slot: string) {
    return this.db.selectFrom("task_pictures").selectAll().where("task_id", "=", taskId).where("slot", "=", slot).executeTakeFirst();
  }

  /** Replaces the task's picture set (each picture already has its object). */
  async replacePictures(taskId: string, pictures: readonly (StoredPicture & { key: string; size: number })[]): Promise<void> {
    await this.db.deleteFrom("task_pictures").where("task_id", "=", taskId).execute();
    if (pictures.length === 0) return;
    await this.db
      .insertInto("task_pictures")
      .values(pictures.map((p) => ({ task_id: taskId, slot: p.slot, mime: p.mime, digest: p.digest, object_key: p.key, size: p.size })))
      .execute();
  }

  async pictureSizes(taskId: string): Promise<Map<string, number>> {
    const rows = await this.db.selectFrom("task_pictures").select(["object_key", "size"]).where("task_id", "=", taskId).execute();
    return new Map(rows.map((row) => [row.object_key, Number(row.size)]));
  }

  /** Every object key the task's art ever used (current and in versions), to delete with the task. */
  async allPictureKeys(taskId: string): Promise<string[]> {
    const keys = new Set<string>();
    for (const row of await this.db.selectFrom("task_pictures").select("object_key").where("task_id", "=", taskId).execute()) keys.add(row.object_key);
    for (const row of await this.db.selectFrom("task_versions").select("pictures_json").where("task_id", "=", taskId).execute()) {
      for (const picture of parsePictures(row.pictures_json)) keys.add(picture.key);
    }
    return [...keys];
  }

  // ---- Versions ----

  async addVersion(task: Pick<TaskRow, "id" | "title" | "status" | "meta_json">, pictures: readonly StoredPicture[], authorId: string, now: number): Promise<void> {
    const last = await this.db.selectFrom("task_versions").select((eb) => eb.fn.max("number").as("n")).where("task_id", "=", task.id).executeTakeFirst();
    await this.db
      .insertInto("task_versions")
      .values({
        id: randomUUID(),
        task_id: task.id,
        number: Number(last?.n ?? 0) + 1,
        title: task.title,
        status: task.status,
        meta_json: task.meta_json,
        pictures_json: JSON.stringify(pictures.map(({ slot, mime, digest, key, size }) => ({ slot, mime, digest, key, size }))),
        author_id: authorId,
        created_at: now,
      })
      .execute();
  }

  /** Newest first. */
  async versions(taskId: string): Promise<TaskVersion[]> {
    const rows = await this.db
      .selectFrom("task_versions")
      .leftJoin("users", "users.id", "task_versions.author_id")
      .select(["task_versions.id", "task_versions.number", "task_versions.title", "task_versions.status", "task_versions.created_at", "users.name"])
      .where("task_versions.task_id", "=", taskId)
      .orderBy("task_versions.number", "desc")
      .execute();
    return rows.map((row) => ({ id: row.id, number: Number(row.number), title: row.title, status: row.status, authorName: row.name ?? "—", createdAt: iso(row.created_at) }));
  }

  version(taskId: string, versionId: string): Promise<VersionRow | undefined> {
    return this.db
      .selectFrom("task_versions")
      .select(["id", "number", "title", "status", "meta_json", "pictures_json"])
      .where("task_id", "=", taskId)
      .where("id", "=", versionId)
      .executeTakeFirst();
  }

  // ---- Comments ----

  async addComment(taskId: string, authorId: string, body: string, mentions: readonly string[], now: number): Promise<string> {
    const id = randomUUID();
    await this.db.insertInto("task_comments").values({ id, task_id: taskId, author_id: authorId, body, mentions_json: JSON.stringify(mentions), created_at: now }).execute();
    return id;
  }

  /** Oldest first. */
  async comments(taskId: string): Promise<TaskComment[]> {
    const rows = await this.db
      .selectFrom("task_comments")
      .leftJoin("users", "users.id", "task_comments.author_id")
      .select(["task_comments.id", "task_comments.body", "task_comments.created_at", "users.name"])
      .where("task_comments.task_id", "=", taskId)
      .orderBy("task_comments.created_at")
      .orderBy("task_comments.id")
      .execute();
    return rows.map((row) => ({ id: row.id, authorName: row.name ?? "—", body: row.body, createdAt: iso(row.created_at) }));
  }

  /** Member ids of the workspace with their roles. */
  async members(workspaceId: string): Promise<Map<string, string>> {
    const rows = await this.db.selectFrom("memberships").select(["user_id", "role"]).where("workspace_id", "=", workspaceId).execute();
    return new Map(rows.map((row) => [row.user_id, row.role]));
  }
}

export interface PictureEntry {
  slot: string;
  mime: ArtMime;
  digest: string;
  key: string;
  size: number;
}

export function parsePictures(text: string): PictureEntry[] {
  try {
    const value: unknown = JSON.parse(text);
    return Array.isArray(value) ? (value as PictureEntry[]) : [];
  } catch {
    return [];
  }
}
