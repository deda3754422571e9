import { randomBytes, randomUUID } from "node:crypto";
import type { Queryable } from "../db/engine.ts";
import { TASK_STATUSES } from "../tasks/seedData.ts";
import { parseMeta } from "../tasks/store.ts";
import type { RoleKey } from "./schemas.ts";

/** A board column as the web UI reads it. */
export interface BoardColumnRecord {
  id: string;
  key: string;
  name: string;
  color: string;
  countsAsActive: boolean;
  countsAsDone: boolean;
}

type Status = (typeof TASK_STATUSES)[number];

/** The seven columns every board starts with, in board order. */
export const STANDARD_COLUMNS: readonly { key: Status; name: string; color: string; active: boolean; done: boolean }[] = [
  { key: "REQUESTED", name: "Solicitado", color: "#64748b", active: true, done: false },
  { key: "IN_CREATION", name: "Em Criação", color: "#2563eb", active: true, done: false },
  { key: "IN_APPROVAL", name: "Em Aprovação", color: "#d97706", active: true, done: false },
  { key: "IN_REVISION", name: "Em Alteração", color: "#db2777", active: true, done: false },
  { key: "APPROVED", name: "Aprovado", color: "#059669", active: false, done: true },
  { key: "SCHEDULED", name: "Agendado", color: "#7c3aed", active: false, done: true },
  { key: "POSTED", name: "Postado", color: "#0891b2", active: false, done: true },
];

/** Where each automatic move sends a card until the workspace chooses otherwise. */
export const DEFAULT_ROLES: Readonly<Record<RoleKey, Status>> = {
  intake: "REQUESTED",
  planningApprove: "IN_CREATION",
  feedApprove: "APPROVED",
  taskApprove: "APPROVED",
  requestChange: "IN_REVISION",
  scheduledPosted: "POSTED",
};

export const isStandardKey = (key: string) => (TASK_STATUSES as readonly string[]).includes(key);

export class ColumnStore {
  constructor(private readonly db: Queryable) {}

  /** The workspace's columns in board order. */
  async columns(workspaceId: string): Promise<BoardColumnRecord[]> {
    const rows = await this.db.selectFrom("board_columns").selectAll().where("workspace_id", "=", workspaceId).orderBy("position").orderBy("created_at").execute();
    return rows.map((row) => ({
      id: row.id,
      key: row.key,
      name: row.name,
      color: row.color,
      countsAsActive: Number(row.counts_as_active) === 1,
      countsAsDone: Number(row.counts_as_done) === 1,
    }));
  }

  /** Writes the seven standard columns when the workspace has none yet. */
  async ensureStandard(workspaceId: string, now: number): Promise<void> {
    const any = await this.db.selectFrom("board_columns").select("id").where("workspace_id", "=", workspaceId).executeTakeFirst();
    if (any) return;
    await this.db
      .insertInto("board_columns")
      .values(
        STANDARD_COLUMNS.map((column, position) => ({
          id: randomUUID(),
          workspace_id: workspaceId,
          key: column.key,
          name: column.name,
          color: column.color,
          position,
          counts_as_active: column.active ? 1 : 0,
          counts_as_done: column.done ? 1 : 0,
          created_at: now,
        })),
      )
      .execute();
  }

  /** The roles map, defaults filled in for roles the workspace never chose (or whose column is gone). */
  async roles(workspaceId: string): Promise<Record<RoleKey, string>> {
    const keys = new Set((await this.columns(workspaceId)).map((column) => column.key));
    const rows = await this.db.selectFrom("board_roles").select(["role_key", "column_key"]).where("workspace_id", "=", workspaceId).execute();
    const roles: Record<RoleKey, string> = { ...DEFAULT_ROLES };
    for (const row of rows) {
      if (row.role_key in roles && keys.has(row.column_key)) roles[row.role_key as RoleKey] = row.column_key;
    }
    return roles;
  }

  async column(workspaceId: string, id: string) {
    return this.db.selectFrom("board_columns").selectAll().where("workspace_id", "=", workspaceId).where("id", "=", id).executeTakeFirst();
  }

  async create(workspaceId: string, name: string, color: string, now: number): Promise<void> {
    const last = await this.db.selectFrom("board_columns").select((eb) => eb.fn.max("position").as("p")).where("workspace_id", "=", workspaceId).executeTakeFirst();
    await this.db
      .insertInto("board_columns")
      .values({
        id: randomUUID(),
        workspace_id: workspaceId,
        key: `cstm_${randomBytes(6).toString("hex")}`,
        name,
        color,
        position: Number(last?.p ?? -1) + 1,
        counts_as_active: 1,
        counts_as_done: 0,
        created_at: now,
      })
      .execute();
  }

  async update(id: string, changes: { name?: string; color?: string }): Promise<void> {
    await this.db.updateTable("board_columns").set(changes).where("id", "=", id).execute();
  }

  async setPositions(ids: readonly string[]): Promise<void> {
    for (const [position, id] of ids.entries()) await this.db.updateTable("board_columns").set({ position }).where("id", "=", id).execute();
  }

  async delete(workspaceId: string, id: string, key: string): Promise<void> {
    await this.db.deleteFrom("board_columns").where("id", "=", id).execute();
    // A role that pointed here goes back to its default.
    await this.db.deleteFrom("board_roles").where("workspace_id", "=", workspaceId).where("column_key", "=", key).execute();
  }

  /** The cards of a deleted custom column go back to the column of their status. */
  async returnCards(workspaceId: string, key: string, now: number): Promise<void> {
    const rows = await this.db.selectFrom("tasks").select(["id", "meta_json"]).where("workspace_id", "=", workspaceId).execute();
    for (const row of rows) {
      const meta = parseMeta(row.meta_json);
      if (meta.boardColumnKey !== key) continue;
      await this.db.updateTable("tasks").set({ meta_json: JSON.stringify({ ...meta, boardColumnKey: null }), updated_at: now }).where("id", "=", row.id).execute();
    }
  }

  async setRole(workspaceId: string, role: RoleKey, columnKey: string): Promise<void> {
    await this.db.deleteFrom("board_roles").where("workspace_id", "=", workspaceId).where("role_key", "=", role).execute();
    await this.db.insertInto("board_roles").values({ workspace_id: workspaceId, role_key: role, column_key: columnKey }).execute();
  }
}

/**
 * The new board order: the listed columns take, in the order given, the
 * places the listed columns had; a column left out (one the web UI hides) keeps its place.
 */
export function reordered(current: readonly string[], listed: readonly string[]): string[] {
  const wanted = new Set(listed);
  const queue = [...listed];
  return current.map((id) => (wanted.has(id) ? queue.shift()! : id));
}
