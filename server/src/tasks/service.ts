// The task save pipeline shared by create, update, status and restore:
// merge the meta, take the art out into objects, store, record a version, tell the inbox.
import { randomUUID } from "node:crypto";
import type { ServerContext } from "../context.ts";
import { badRequest, forbidden, notFound } from "../http/errors.ts";
import { roleOf } from "../workspaces/store.ts";
import { artAddress, artEntries, extractArt, mergeMeta, parsePictureAddress, presentArtMeta, type ArtForm, type StoredPicture, type TaskMeta } from "./meta.ts";
import { authorise, may, type TaskAction } from "./permissions.ts";
import { MemoryPictureStore, ObjectPictureStore, pictureKey, type PictureStore } from "./pictures.ts";
import { designerMeta, saveEvents } from "./rules.ts";
import { derivedFields, parseMeta, TaskStore, type TaskRow } from "./store.ts";

/** A task as every task operation answers it. */
export interface TaskRecord {
  id: string;
  workspaceId: string;
  title: string;
  status: string;
  urgency: string | null;
  dueAt: string | null;
  createdAt: string;
  updatedAt: string;
  coverUrl: string | null;
  storyCoverUrl: string | null;
  clientId: string | null;
  assignedToId: string | null;
  meta: TaskMeta;
}

export interface TaskChanges {
  title?: string;
  status?: string;
  meta?: TaskMeta;
  dueAt?: string | null;
}

const iso = (ms: number) => new Date(Number(ms)).toISOString();

/** Responsibility is `meta.assignees`, as the web UI decides it. */
function isAssigned(row: TaskRow, userId: string): boolean {
  const assignees = parseMeta(row.meta_json).assignees;
  return Array.isArray(assignees) && assignees.includes(userId);
}

/** An ISO date-time text as epoch ms; null clears it. */
export function parseDueAt(value: string | null | undefined): number | null | undefined {
  if (value === undefined || value === null) return value;
  if (value === "") return null;
  const ms = Date.parse(value);
  if (Number.isNaN(ms)) throw badRequest("dueAt deve ser uma data ISO 8601.");
  return ms;
}

export class TaskService {
  readonly tasks: TaskStore;
  readonly pictures: PictureStore;

  constructor(private readonly ctx: ServerContext) {
    this.tasks = new TaskStore(ctx.db);
    this.pictures = ctx.objectStore ? new ObjectPictureStore(ctx.objectStore) : new MemoryPictureStore();
  }

  /** The task and the caller's role in its workspace, after checking the action; a task of another workspace is 403 like a missing one. */
  async guard(taskId: string, userId: string, action: TaskAction): Promise<{ row: TaskRow; role: ReturnType<typeof authorise> }> {
    const row = await this.tasks.byId(taskId);
    const role = row ? await roleOf(this.ctx.db, row.workspace_id, userId) : undefined;
    if (!row || role === undefined) {
      // The same refusal whether the task exists or not, so ids cannot be probed.
      authorise(undefined, action);
      throw forbidden();
    }
    const allowed = authorise(role, action);
    if ((await this.seesOnlyAssigned(row.workspace_id, allowed)) && !isAssigned(row, userId)) {
      throw forbidden("Esta tarefa não está atribuída a você.");
    }
    return { row, role: allowed };
  }

  /** With "Visibilidade por responsável" on, designers and members see only the tasks they are responsible for. */
  async seesOnlyAssigned(workspaceId: string, role: string): Promise<boolean> {
    if (role !== "DESIGNER" && role !== "MEMBER") return false;
    const workspace = await this.ctx.db.selectFrom("workspaces").select("designers_see_only_assigned_tasks").where("id", "=", workspaceId).executeTakeFirst();
    return Number(workspace?.designers_see_only_assigned_tasks ?? 0) === 1;
  }

  present(row: TaskRow, pictures: readonly StoredPicture[], base: string, art: ArtForm = "placeholders"): TaskRecord {
    const meta = parseMeta(row.meta_json);
    const cover = (prefix: string) => {
      const picture = pictures.find((p) => p.slot === `${prefix}0`);
      return picture ? base + artAddress(row.id, picture) : null;
    };
    return {
      id: row.id,
      workspaceId: row.workspace_id,
      title: row.title,
      status: row.status,
      urgency: row.urgency,
      dueAt: row.due_at === null ? null : iso(row.due_at),
      createdAt: iso(row.created_at),
      updatedAt: iso(row.updated_at),
      coverUrl: cover(""),
      storyCoverUrl: cover("s"),
      clientId: row.client_id,
      assignedToId: row.assigned_to_id,
      meta: presentArtMeta(meta, base, pictures, art),
    };
  }

  async presentOne(row: TaskRow, base: string): Promise<TaskRecord> {
    return this.present(row, (await this.tasks.picturesOf([row.id])).get(row.id) ?? [], base);
  }

  async list(workspaceId: string, viewer: { userId: string; role: string }, base: string): Promise<TaskRecord[]> {
    const [rows, pictures] = await Promise.all([this.tasks.ofWorkspace(workspaceId), this.tasks.picturesOfWorkspace(workspaceId)]);
    const onlyAssigned = await this.seesOnlyAssigned(workspaceId, viewer.role);
    return rows.filter((row) => !onlyAssigned || isAssigned(row, viewer.userId)).map((row) => this.present(row, pictures.get(row.id) ?? [], base));
  }

  async create(workspaceId: string, actorId: string, body: Required<Pick<TaskChanges, "title" | "status">> & TaskChanges, base: string): Promise<TaskRecord> {
    const now = this.ctx.now();
    const id = randomUUID();
    const row: TaskRow = {
      id,
      workspace_id: workspaceId,
      title: body.title,
      status: body.status,
      meta_json: "{}",
      created_at: now,
      updated_at: now,
      due_at: parseDueAt(body.dueAt) ?? null,
      client_id: null,
      client_name: null,
      assigned_to_id: null,
      urgency: null,
      created_by_id: actorId,
    };
    await this.tasks.insert(row);
    try {
      return await this.save(row, actorId, { meta: body.meta ?? {} }, base, { created: true });
    } catch (error) {
      // Refused art: no half-made card stays behind.
      await this.tasks.delete(id);
      throw error;
    }
  }

  /**
   * PATCH /tasks/{id}: editors change anything; a designer's save goes through designerMeta.
   * The answer names the stored art by its `/art` addresses, so the saver can stop sending its `data:` pictures.
   */
  async update(taskId: string, actorId: string, changes: TaskChanges, base: string): Promise<TaskRecord> {
    const { row, role } = await this.guard(taskId, actorId, "move");
    if (may(role, "edit")) return this.save(row, actorId, changes, base, { art: "addresses" });
    const refusal = forbidden("Designers só podem mover o card de etapa, cuidar da arte e comentar.");
    if (changes.title !== undefined && changes.title !== row.title) throw refusal;
    const dueAt = parseDueAt(changes.dueAt);
    if (dueAt !== undefined && dueAt !== (row.due_at === null ? null : Number(row.due_at))) throw refusal;
    let meta: TaskMeta | undefined;
    if (changes.meta) {
      const checked = designerMeta(parseMeta(row.meta_json), changes.meta);
      if ("refused" in checked) throw refusal;
      meta = checked.meta;
    }
    return this.save(row, actorId, { status: changes.status, meta }, base, { art: "addresses" });
  }

  /**
   * Applies the changes to a task the caller may change: the meta is merged
   * (keys sent replace, keys not sent stay), its art stored as objects, and a
   * version is recorded when title, status or meta changed.
   */
  async save(row: TaskRow, actorId: string, changes: TaskChanges, base: string, options: { created?: boolean; restoredPictures?: StoredPicture[]; art?: ArtForm } = {}): Promise<TaskRecord> {
    const storedMeta = parseMeta(row.meta_json);
    const storedPictures = (await this.tasks.picturesOf([row.id])).get(row.id) ?? [];
    let meta = storedMeta;
    let pictures = storedPictures;
    if (changes.meta !== undefined) {
      // A restore brings back the whole meta of its version; every other save merges.
      const merged = options.restoredPictures ? mergeMeta({}, changes.meta) : mergeMeta(storedMeta, changes.meta);
      const sources = options.restoredPictures ?? storedPictures;
      const others = await this.otherTaskPictures(row, merged);
      const extracted = extractArt(row.id, merged, {
        stored: new Map(sources.map((p) => [p.slot, p])),
        otherTask: (taskId, slot) => others.get(taskId)?.find((p) => p.slot === slot),
      });
      meta = extracted.meta;
      pictures = await this.keep(row, extracted.pictures);
    }
    const title = changes.title ?? row.title;
    const status = changes.status ?? row.status;
    const metaJson = JSON.stringify(meta);
    const dueAt = parseDueAt(changes.dueAt);
    const changed = options.created || title !== row.title || status !== row.status || metaJson !== row.meta_json;
    const derived = derivedFields(meta);
    const next: TaskRow = {
      ...row,
      title,
      status,
      meta_json: metaJson,
      ...derived,
      client_id: await this.tasks.clientIdByName(row.workspace_id, derived.client_name),
      due_at: dueAt === undefined ? row.due_at : dueAt,
      updated_at: this.ctx.now(),
    };
    await this.ctx.db.transaction().execute(async (trx) => {
      const tasks = new TaskStore(trx);
      const { id: _id, workspace_id: _ws, ...fields } = next;
      await tasks.update(row.id, fields);
      if (changes.meta !== undefined) await tasks.replacePictures(row.id, pictures as (StoredPicture & { key: string; size: number })[]);
      if (changed) await tasks.addVersion(next, pictures, actorId, this.ctx.now());
    });
    const members = await this.tasks.members(row.workspace_id);
    const before = options.created ? undefined : { status: row.status, meta: storedMeta };
    for (const event of saveEvents({ workspaceId: row.workspace_id, taskId: row.id, title, actorId, before, after: { status, meta }, members })) {
      this.ctx.events.emit(event);
    }
    return this.present(next, pictures, base, options.art);
  }

  /** Pictures of other tasks named in the art (a copied card): only tasks of the same workspace. */
  private async otherTaskPictures(row: TaskRow, meta: TaskMeta): Promise<Map<string, StoredPicture[]>> {
    const named = new Set<string>();
    for (const entry of artEntries(meta)) {
      const address = parsePictureAddress(entry);
      if (address && address.taskId !== row.id) named.add(address.taskId);
    }
    const sameWorkspace: string[] = [];
    for (const taskId of named) {
      const other = await this.tasks.byId(taskId);
      if (other?.workspace_id === row.workspace_id) sameWorkspace.push(taskId);
    }
    return this.tasks.picturesOf(sameWorkspace);
  }

  /** Writes the objects of new pictures; pictures already stored keep their object. */
  private async keep(row: TaskRow, pictures: StoredPicture[]): Promise<(StoredPicture & { key: string; size: number })[]> {
    const kept: (StoredPicture & { key: string; size: number })[] = [];
    const sizes = await this.tasks.pictureSizes(row.id);
    for (const picture of pictures) {
      const key = pictureKey(row.workspace_id, row.id, picture.digest);
      if (picture.key === key && !picture.bytes) {
        kept.push({ ...picture, key, size: picture.size ?? sizes.get(key) ?? 0 });
        continue;
      }
      // A new picture, or one copied from another task: this task gets its own object.
      const bytes = picture.bytes ?? (picture.key ? await this.pictures.get(picture.key) : undefined);
      if (!bytes) throw notFound("Uma das imagens não existe mais.");
      if (!sizes.has(key)) await this.pictures.put(key, bytes, picture.mime);
      kept.push({ slot: picture.slot, mime: picture.mime, digest: picture.digest, key, size: bytes.length });
    }
    return kept;
  }

  /** Deletes the task, its rows and every object its art used. */
  async remove(row: TaskRow): Promise<void> {
    const keys = await this.tasks.allPictureKeys(row.id);
    await this.tasks.delete(row.id);
    try {
      await this.pictures.delete(keys);
    } catch (error) {
      this.ctx.log(`tasks: art of ${row.id} not deleted from the store: ${String(error)}`);
    }
  }
}
