import { randomUUID } from "node:crypto";
import type { Db, Queryable } from "../db/engine.ts";
import type { TaskEvent } from "../events.ts";
import { CATALOG_KEYS, taskEventBody } from "./catalog.ts";

/** Enough for any inbox page; older items stay stored. */
const LIST_LIMIT = 300;

export interface NewItem {
  userId: string;
  type: string;
  body: string;
  title?: string;
  workspaceId?: string | null;
  actorId?: string | null;
  ctaUrl?: string | null;
  priority?: string | null;
  data?: Record<string, unknown>;
}

export type ChannelPrefs = Partial<Record<"email" | "windows" | "android", boolean>>;
export type Prefs = Record<string, ChannelPrefs>;

const iso = (ms: number | null) => (ms === null ? null : new Date(Number(ms)).toISOString());

function parseJson(text: string): Record<string, unknown> {
  try {
    const value: unknown = JSON.parse(text);
    return value && typeof value === "object" && !Array.isArray(value) ? (value as Record<string, unknown>) : {};
  } catch {
    return {};
  }
}

/** Every query here is scoped by the owner's id: a user reaches only their own items. */
export class InboxStore {
  constructor(private readonly db: Queryable) {}

  async list(userId: string, archived: boolean) {
    const rows = await this.db
      .selectFrom("inbox_items as i")
      .leftJoin("workspaces as w", "w.id", "i.workspace_id")
      .leftJoin("users as a", "a.id", "i.actor_id")
      .select([
        "i.id", "i.type", "i.title", "i.body", "i.priority", "i.read_at", "i.archived_at", "i.created_at", "i.workspace_id",
        "i.cta_url", "i.cta_label", "i.data_json", "w.name as workspace_name", "w.theme_logo_url", "a.name as actor_name", "a.avatar_url",
      ])
      .where("i.user_id", "=", userId)
      .where("i.archived_at", archived ? "is not" : "is", null)
      .orderBy("i.created_at", "desc")
      .orderBy("i.id", "desc")
      .limit(LIST_LIMIT)
      .execute();
    return rows.map((row) => ({
      id: row.id,
      type: row.type,
      title: row.title === "" ? null : row.title,
      body: row.body,
      priority: row.priority,
      readAt: iso(row.read_at),
      archivedAt: iso(row.archived_at),
      createdAt: iso(row.created_at),
      workspaceId: row.workspace_id,
      workspaceName: row.workspace_name,
      workspaceLogoUrl: row.theme_logo_url,
      actorName: row.actor_name,
      actorAvatarUrl: row.avatar_url,
      ctaUrl: row.cta_url,
      ctaLabel: row.cta_label,
      data: parseJson(row.data_json),
    }));
  }

  async unread(userId: string): Promise<number> {
    const row = await this.db
      .selectFrom("inbox_items")
      .select((eb) => eb.fn.countAll<number | string>().as("n"))
      .where("user_id", "=", userId)
      .where("read_at", "is", null)
      .where("archived_at", "is", null)
      .executeTakeFirstOrThrow();
    // PostgreSQL counts as BIGINT.
    return Number(row.n);
  }

  /** False when the user has no such item. An item read before keeps its first read time. */
  async markRead(userId: string, id: string, now: number): Promise<boolean> {
    if (!(await this.owns(userId, id))) return false;
    await this.db.updateTable("inbox_items").set({ read_at: now }).where("id", "=", id).where("user_id", "=", userId).where("read_at", "is", null).execute();
    return true;
  }

  async markAllRead(userId: string, now: number): Promise<void> {
    await this.db.updateTable("inbox_items").set({ read_at: now }).where("user_id", "=", userId).where("read_at", "is", null).execute();
  }

  async archive(userId: string, id: string, now: number): Promise<boolean> {
    if (!(await this.owns(userId, id))) return false;
    await this.db.updateTable("inbox_items").set({ archived_at: now }).where("id", "=", id).where("user_id", "=", userId).where("archived_at", "is", null).execute();
    return true;
  }

  private async owns(userId: string, id: string): Promise<boolean> {
    const row = await this.db.selectFrom("inbox_items").select("id").where("id", "=", id).where("user_id", "=", userId).executeTakeFirst();
    return row !== undefined;
  }

  async add(items: NewItem[], now: number): Promise<string[]> {
    if (items.length === 0) return [];
    const rows = items.map((item) => ({
      id: randomUUID(),
      user_id: item.userId,
      type: item.type,
      title: item.title ?? "",
      body: item.body,
      priority: item.priority ?? null,
      workspace_id: item.workspaceId ?? null,
      actor_id: item.actorId ?? null,
      cta_url: item.ctaUrl ?? null,
      cta_label: null,
      data_json: JSON.stringify(item.data ?? {}),
      created_at: now,
      read_at: null,
      archived_at: null,
    }));
    await this.db.insertInto("inbox_items").values(rows).execute();
    return rows.map((row) => row.id);
  }

  /** One item per recipient of a task event; the actor never gets one. */
  async addFromTaskEvent(event: TaskEvent, now: number): Promise<void> {
    const recipients = [...new Set(event.recipientIds)].filter((id) => id !== event.actorId);
    if (recipients.length === 0) return;
    const actor = await this.db.selectFrom("users").select("name").where("id", "=", event.actorId).executeTakeFirst();
    const body = taskEventBody(event.type, actor?.name ?? "Alguém", event.taskTitle);
    await this.add(
      recipients.map((userId) => ({
        userId,
        type: event.type,
        title: event.taskTitle,
        body,
        workspaceId: event.workspaceId,
        actorId: event.actorId,
        ctaUrl: `/board?task=${encodeURIComponent(event.taskId)}`,
        data: { taskId: event.taskId },
      })),
      now,
    );
  }

  async prefs(userId: string): Promise<Prefs> {
    const row = await this.db.selectFrom("notification_prefs").select("prefs_json").where("user_id", "=", userId).executeTakeFirst();
    return row ? (parseJson(row.prefs_json) as Prefs) : {};
  }

  /** Keeps only the catalogue's types, so the stored object stays small and meaningful. */
  async savePrefs(userId: string, prefs: Prefs, now: number): Promise<Prefs> {
    const kept: Prefs = Object.fromEntries(Object.entries(prefs).filter(([key]) => CATALOG_KEYS.has(key)));
    const prefs_json = JSON.stringify(kept);
    await this.db
      .insertInto("notification_prefs")
      .values({ user_id: userId, prefs_json, updated_at: now })
      .onConflict((oc) => oc.column("user_id").doUpdateSet({ prefs_json, updated_at: now }))
      .execute();
    return kept;
  }
}

/** Test control: makes the user's unread, unarchived inbox hold exactly `count` items. */
export async function setUnreadInbox(db: Db, userId: string, count: number, now: number): Promise<void> {
  await db.transaction().execute(async (trx) => {
    await trx.deleteFrom("inbox_items").where("user_id", "=", userId).where("read_at", "is", null).where("archived_at", "is", null).execute();
    await new InboxStore(trx).add(Array.from({ length: count }, (_, i) => ({ userId, type: "system.notice", title: `Aviso ${i + 1}`, body: `Aviso ${i + 1}` })), now);
  });
}
