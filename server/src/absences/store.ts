import { randomUUID } from "node:crypto";
import type { Queryable } from "../db/engine.ts";
import { overlaps, type Candidate, type CandidateTask } from "./impact.ts";

const DAY_MS = 86_400_000;

export interface AbsenceRecord {
  id: string;
  userId: string;
  userName: string;
  startDate: string;
  endDate: string;
  reason: string | null;
  status: string;
}

export interface AbsenceRow {
  id: string;
  user_id: string;
  start_at: number;
  end_at: number;
  reason: string | null;
  status: string;
}

function parseJson(text: string, fallback: unknown): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return fallback;
  }
}

const toRecord = (row: AbsenceRow & { user_name: string }): AbsenceRecord => ({
  id: row.id,
  userId: row.user_id,
  userName: row.user_name,
  startDate: new Date(Number(row.start_at)).toISOString(),
  endDate: new Date(Number(row.end_at)).toISOString(),
  reason: row.reason,
  status: row.status,
});

/** How many of the workspace's members are on approved leave at `now`. */
export async function absentMembers(db: Queryable, workspaceId: string, now: number): Promise<number> {
  const rows = await db
    .selectFrom("absences as a")
    .innerJoin("memberships as m", "m.user_id", "a.user_id")
    .select("a.user_id")
    .distinct()
    .where("m.workspace_id", "=", workspaceId)
    .where("a.status", "=", "APPROVED")
    .where("a.start_at", "<=", now)
    .where("a.end_at", ">", now - DAY_MS)
    .execute();
  return rows.length;
}

export class AbsenceStore {
  constructor(private readonly db: Queryable) {}

  private select() {
    return this.db
      .selectFrom("absences as a")
      .innerJoin("users as u", "u.id", "a.user_id")
      .select(["a.id", "a.user_id", "a.start_at", "a.end_at", "a.reason", "a.status", "u.name as user_name"]);
  }

  async create(userId: string, fields: { startAt: number; endAt: number; reason: string | null }, now: number): Promise<string> {
    const id = `abs_${randomUUID()}`;
    await this.db
      .insertInto("absences")
      .values({ id, user_id: userId, start_at: fields.startAt, end_at: fields.endAt, reason: fields.reason, status: "REQUESTED", created_at: now, decided_by: null, decided_at: null })
      .execute();
    return id;
  }

  async byId(id: string): Promise<AbsenceRow | undefined> {
    return this.db.selectFrom("absences").select(["id", "user_id", "start_at", "end_at", "reason", "status"]).where("id", "=", id).executeTakeFirst();
  }

  /** The pending requests of a workspace's members, earliest first. */
  async pendingOf(workspaceId: string): Promise<AbsenceRecord[]> {
    const rows = await this.select()
      .innerJoin("memberships as m", "m.user_id", "a.user_id")
      .where("m.workspace_id", "=", workspaceId)
      .where("a.status", "=", "REQUESTED")
      .orderBy("a.start_at")
      .orderBy("a.id")
      .execute();
    return rows.map(toRecord);
  }

  async mine(userId: string): Promise<AbsenceRecord[]> {
    const rows = await this.select().where("a.user_id", "=", userId).orderBy("a.start_at", "desc").orderBy("a.id").execute();
    return rows.map(toRecord);
  }

  /** Marks a pending request decided; false when it was decided meanwhile. */
  async decide(id: string, status: "APPROVED" | "REJECTED", by: string, now: number): Promise<boolean> {
    const result = await this.db
      .updateTable("absences")
      .set({ status, decided_by: by, decided_at: now })
      .where("id", "=", id)
      .where("status", "=", "REQUESTED")
      .executeTakeFirst();
    return Number(result.numUpdatedRows) > 0;
  }

  /** The workspaces where `reviewer` manages and `userId` is a member: where the reviewer may decide. */
  async reviewableWorkspaces(reviewer: string, userId: string): Promise<string[]> {
    const rows = await this.db
      .selectFrom("memberships as r")
      .innerJoin("memberships as m", "m.workspace_id", "r.workspace_id")
      .select("r.workspace_id")
      .where("r.user_id", "=", reviewer)
      .where("r.role", "in", ["OWNER", "ADMIN"])
      .where("m.user_id", "=", userId)
      .execute();
    return rows.map((row) => row.workspace_id);
  }

  async tasksOf(workspaceIds: readonly string[]): Promise<CandidateTask[]> {
    if (workspaceIds.length === 0) return [];
    const rows = await this.db.selectFrom("tasks").select(["id", "workspace_id", "title", "status", "meta_json"]).where("workspace_id", "in", workspaceIds).execute();
    return rows.map((row) => ({
      id: row.id,
      workspaceId: row.workspace_id,
      title: row.title,
      status: row.status,
      meta: (parseJson(row.meta_json, {}) ?? {}) as Record<string, unknown>,
    }));
  }

  /** Members who could stand in: not away themselves during the period; skills from their function and areas. */
  async candidates(workspaceIds: readonly string[], period: { startAt: number; endAt: number }, tasks: readonly CandidateTask[]): Promise<Candidate[]> {
    if (workspaceIds.length === 0) return [];
    const members = await this.db
      .selectFrom("memberships as m")
      .innerJoin("users as u", "u.id", "m.user_id")
      .select(["m.workspace_id", "m.user_id", "m.function_label", "u.name", "u.areas_json"])
      .where("m.workspace_id", "in", workspaceIds)
      .execute();
    const away = await this.db
      .selectFrom("absences")
      .select(["user_id", "start_at", "end_at"])
      .where("status", "=", "APPROVED")
      .where(
        "user_id",
        "in",
        members.map((m) => m.user_id),
      )
      .execute();
    const busy = new Set(away.filter((a) => overlaps(period, { startAt: Number(a.start_at), endAt: Number(a.end_at) })).map((a) => a.user_id));
    return members
      .filter((m) => !busy.has(m.user_id))
      .map((m) => {
        const areas = parseJson(m.areas_json, []);
        const skills = [m.function_label, ...(Array.isArray(areas) ? areas : [])].filter((s): s is string => typeof s === "string" && s.trim() !== "");
        const load = tasks.filter((t) => t.workspaceId === m.workspace_id && Array.isArray(t.meta.assignees) && t.meta.assignees.includes(m.user_id) && !["APPROVED", "SCHEDULED", "POSTED"].includes(t.status)).length;
        return { userId: m.user_id, name: m.name, workspaceId: m.workspace_id, skills, load };
      });
  }

  /** Hands one card over: the substitute replaces the absentee among its people, and the card is marked as cover. */
  async reassign(task: CandidateTask, fromUserId: string, toUserId: string, absenceId: string, now: number): Promise<void> {
    const assignees = (Array.isArray(task.meta.assignees) ? task.meta.assignees : []).filter((id): id is string => typeof id === "string");
    const next = [...new Set(assignees.map((id) => (id === fromUserId ? toUserId : id)))];
    const meta = { ...task.meta, assignees: next, absenceCover: { absenceId, fromUserId, toUserId, at: new Date(now).toISOString() } };
    await this.db.updateTable("tasks").set({ meta_json: JSON.stringify(meta), updated_at: now }).where("id", "=", task.id).execute();
  }
}
