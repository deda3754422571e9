import { randomUUID } from "node:crypto";
import type { Queryable } from "../db/engine.ts";
import type { WikiPageTable } from "./tables.ts";

/** A docs page as the web UI reads it. */
export interface WikiPageRecord {
  id: string;
  workspaceId: string;
  parentId: string | null;
  title: string;
  icon: string | null;
  cover: unknown;
  sortOrder: number;
  settings?: unknown;
  content: unknown;
  canonicalContent: unknown;
  /** ISO 8601, so that string comparison orders by time. */
  createdAt: string;
  updatedAt: string;
}

export interface PageChanges {
  title?: string;
  icon?: string | null;
  cover?: unknown;
  settings?: unknown;
  content?: unknown;
  canonicalContent?: unknown;
  parentId?: string | null;
  sortOrder?: number;
}

function parse(text: string | null): unknown {
  if (text === null) return null;
  try {
    return JSON.parse(text);
  } catch {
    return null;
  }
}

const json = (value: unknown): string | null => (value === null || value === undefined ? null : JSON.stringify(value));

function present(row: WikiPageTable): WikiPageRecord {
  const record: WikiPageRecord = {
    id: row.id,
    workspaceId: row.workspace_id,
    parentId: row.parent_id,
    title: row.title,
    icon: row.icon,
    cover: parse(row.cover_json),
    sortOrder: Number(row.sort_order),
    content: parse(row.content_json) ?? [],
    canonicalContent: parse(row.canonical_json) ?? [],
    createdAt: new Date(Number(row.created_at)).toISOString(),
    updatedAt: new Date(Number(row.updated_at)).toISOString(),
  };
  const settings = parse(row.settings_json);
  if (settings !== null) record.settings = settings;
  return record;
}

/** The page and all its descendants, from (id, parent) pairs; bounded, so a cycle cannot hang it. */
export function subtreeOf(pairs: readonly { id: string; parent_id: string | null }[], rootId: string): string[] {
  const found = new Set([rootId]);
  for (let grew = true; grew; ) {
    grew = false;
    for (const { id, parent_id } of pairs) {
      if (parent_id !== null && found.has(parent_id) && !found.has(id)) {
        found.add(id);
        grew = true;
      }
    }
  }
  return [...found];
}

export class WikiStore {
  constructor(private readonly db: Queryable) {}

  /** Every page of the workspace, siblings in their order. */
  async ofWorkspace(workspaceId: string): Promise<WikiPageRecord[]> {
    const rows = await this.db.selectFrom("wiki_pages").selectAll().where("workspace_id", "=", workspaceId).orderBy("sort_order").orderBy("created_at").orderBy("id").execute();
    return rows.map(present);
  }

  async byId(workspaceId: string, pageId: string): Promise<WikiPageRecord | undefined> {
    const row = await this.db.selectFrom("wiki_pages").selectAll().where("workspace_id", "=", workspaceId).where("id", "=", pageId).executeTakeFirst();
    return row ? present(row) : undefined;
  }

  /** (id, parent) of every page of the workspace. */
  async links(workspaceId: string): Promise<{ id: string; parent_id: string | null }[]> {
    return this.db.selectFrom("wiki_pages").select(["id", "parent_id"]).where("workspace_id", "=", workspaceId).execute();
  }

  /** A sort order after every present sibling. */
  async nextSortOrder(workspaceId: string, parentId: string | null): Promise<number> {
    const row = await this.db
      .selectFrom("wiki_pages")
      .select((eb) => eb.fn.max("sort_order").as("last"))
      .where("workspace_id", "=", workspaceId)
      .where((eb) => (parentId === null ? eb("parent_id", "is", null) : eb("parent_id", "=", parentId)))
      .executeTakeFirst();
    const last = row?.last;
    return last === null || last === undefined ? 0 : Number(last) + 1;
  }

  async create(fields: { workspaceId: string; parentId: string | null; title: string; settings: unknown; createdBy: string; sortOrder: number; now: number }): Promise<string> {
    const id = randomUUID();
    await this.db
      .insertInto("wiki_pages")
      .values({
        id,
        workspace_id: fields.workspaceId,
        parent_id: fields.parentId,
        title: fields.title,
        icon: null,
        cover_json: null,
        sort_order: fields.sortOrder,
        settings_json: json(fields.settings),
        content_json: null,
        canonical_json: null,
        created_by: fields.createdBy,
        created_at: fields.now,
        updated_at: fields.now,
      })
      .execute();
    return id;
  }

  async update(workspaceId: string, pageId: string, changes: PageChanges, now: number): Promise<void> {
    const set: Partial<WikiPageTable> = { updated_at: now };
    if (changes.title !== undefined) set.title = changes.title;
    if (changes.icon !== undefined) set.icon = changes.icon;
    if (changes.cover !== undefined) set.cover_json = json(changes.cover);
    if (changes.settings !== undefined) set.settings_json = json(changes.settings);
    if (changes.content !== undefined) set.content_json = json(changes.content);
    if (changes.canonicalContent !== undefined) set.canonical_json = json(changes.canonicalContent);
    if (changes.parentId !== undefined) set.parent_id = changes.parentId;
    if (changes.sortOrder !== undefined) set.sort_order = changes.sortOrder;
    await this.db.updateTable("wiki_pages").set(set).where("workspace_id", "=", workspaceId).where("id", "=", pageId).execute();
  }

  async deleteMany(workspaceId: string, ids: readonly string[]): Promise<void> {
    if (ids.length === 0) return;
    await this.db.deleteFrom("wiki_pages").where("workspace_id", "=", workspaceId).where("id", "in", ids).execute();
  }
}
