import type { Database } from "better-sqlite3";
import { freeSlug, nameKey } from "./names.ts";

export interface WorkspaceRow {
  id: string;
  name: string;
  slug: string | null;
  kind: string;
  theme_logo_url: string | null;
  theme_primary_color: string | null;
  custom_domain: string | null;
  white_label_enabled: number;
  designers_see_only_assigned_tasks: number;
}

interface MembershipRow extends WorkspaceRow {
  role: string;
}

interface MemberRow {
  id: string;
  name: string;
  email: string;
  avatar_url: string | null;
  areas_json: string;
  role: string;
  can_confirm_disputes: number;
}

/** Fields of a workspace its owner or an administrator may change. */
export interface WorkspaceChanges {
  name?: string;
  themePrimaryColor?: string | null;
  customDomain?: string | null;
  whiteLabelEnabled?: boolean;
  designersSeeOnlyAssignedTasks?: boolean;
}

const COLUMNS =
  "w.id, w.name, w.slug, w.kind, w.theme_logo_url, w.theme_primary_color, w.custom_domain, w.white_label_enabled, w.designers_see_only_assigned_tasks";

export function presentWorkspace(row: WorkspaceRow) {
  return {
    id: row.id,
    name: row.name,
    slug: row.slug ?? "",
    kind: row.kind,
    themeLogoUrl: row.theme_logo_url,
    themePrimaryColor: row.theme_primary_color,
    customDomain: row.custom_domain,
    whiteLabelEnabled: row.white_label_enabled === 1,
    designersSeeOnlyAssignedTasks: row.designers_see_only_assigned_tasks === 1,
  };
}

export function initials(name: string): string {
  const words = name.trim().split(/\s+/).filter(Boolean);
  if (words.length === 0) return "?";
  const letters = words.length === 1 ? words[0]!.slice(0, 2) : words[0]![0]! + words[words.length - 1]![0]!;
  return letters.toUpperCase();
}

function parseAreas(text: string): string[] {
  try {
    const value: unknown = JSON.parse(text);
    return Array.isArray(value) ? value.filter((a): a is string => typeof a === "string") : [];
  } catch {
    return [];
  }
}

function presentMember(row: MemberRow) {
  return {
    id: row.id,
    name: row.name,
    initials: initials(row.name),
    email: row.email,
    avatarUrl: row.avatar_url,
    areas: parseAreas(row.areas_json),
    role: row.role,
    // The owner answers for the company's card, so they may always open disputes.
    canConfirmDisputes: row.role === "OWNER" || row.can_confirm_disputes === 1,
    source: "member" as const,
  };
}

export type MemberRecord = ReturnType<typeof presentMember>;

export class WorkspaceStore {
  constructor(private readonly db: Database) {}

  /** The user's workspaces with the role through which they reach each, by name. */
  membershipsOf(userId: string) {
    const rows = this.db
      .prepare(`SELECT ${COLUMNS}, m.role FROM memberships m JOIN workspaces w ON w.id = m.workspace_id WHERE m.user_id = ? ORDER BY w.name`)
      .all(userId) as MembershipRow[];
    return rows.map((row) => ({ workspace: presentWorkspace(row), via: [`member:${row.role}`] }));
  }

  roleOf(workspaceId: string, userId: string): string | undefined {
    const row = this.db.prepare("SELECT role FROM memberships WHERE workspace_id = ? AND user_id = ?").get(workspaceId, userId) as
      | { role: string }
      | undefined;
    return row?.role;
  }

  ownsAny(userId: string): boolean {
    return this.db.prepare("SELECT 1 FROM memberships WHERE user_id = ? AND role = 'OWNER' LIMIT 1").get(userId) !== undefined;
  }

  byId(id: string): WorkspaceRow | undefined {
    return this.db.prepare(`SELECT ${COLUMNS} FROM workspaces w WHERE w.id = ?`).get(id) as WorkspaceRow | undefined;
  }

  /** The workspace a sub-domain label names (slugs are compared in lower case). */
  bySlug(slug: string): WorkspaceRow | undefined {
    return this.db.prepare(`SELECT ${COLUMNS} FROM workspaces w WHERE lower(w.slug) = lower(?)`).get(slug) as WorkspaceRow | undefined;
  }

  /** The workspace whose name is the same name as `name` (see nameKey), other than `exceptId`. */
  withSameName(name: string, exceptId?: string): WorkspaceRow | undefined {
    const key = nameKey(name);
    // SQLite's lower() folds ASCII only, so the comparison is done here over the (few) names.
    const rows = this.db.prepare(`SELECT ${COLUMNS} FROM workspaces w`).all() as WorkspaceRow[];
    return rows.find((row) => row.id !== exceptId && nameKey(row.name) === key);
  }

  /** Creates the workspace with its creator as owner. Call inside a transaction together with the name check. */
  create(fields: { id: string; name: string; kind: string; ownerId: string }, now: number): WorkspaceRow {
    const slugTaken = this.db.prepare("SELECT 1 FROM workspaces WHERE lower(slug) = ?");
    const slug = freeSlug(fields.name, (candidate) => slugTaken.get(candidate) !== undefined);
    this.db
      .prepare("INSERT INTO workspaces (id, name, slug, kind, created_at) VALUES (?, ?, ?, ?, ?)")
      .run(fields.id, fields.name, slug, fields.kind, now);
    this.addMember(fields.id, fields.ownerId, "OWNER", null, now);
    return this.byId(fields.id)!;
  }

  /** Applies only the given fields; the statement is fixed, absent fields keep their value. */
  update(id: string, changes: WorkspaceChanges): void {
    const has = (field: keyof WorkspaceChanges) => (field in changes ? 1 : 0);
    this.db
      .prepare(
        `UPDATE workspaces SET
           name = CASE WHEN @setName THEN @name ELSE name END,
           theme_primary_color = CASE WHEN @setColour THEN @colour ELSE theme_primary_color END,
           custom_domain = CASE WHEN @setDomain THEN @domain ELSE custom_domain END,
           white_label_enabled = CASE WHEN @setWhiteLabel THEN @whiteLabel ELSE white_label_enabled END,
           designers_see_only_assigned_tasks = CASE WHEN @setAssigned THEN @assigned ELSE designers_see_only_assigned_tasks END
         WHERE id = @id`,
      )
      .run({
        id,
        setName: has("name"),
        name: changes.name ?? null,
        setColour: has("themePrimaryColor"),
        colour: changes.themePrimaryColor ?? null,
        setDomain: has("customDomain"),
        domain: changes.customDomain ?? null,
        setWhiteLabel: has("whiteLabelEnabled"),
        whiteLabel: changes.whiteLabelEnabled ? 1 : 0,
        setAssigned: has("designersSeeOnlyAssignedTasks"),
        assigned: changes.designersSeeOnlyAssignedTasks ? 1 : 0,
      });
  }

  setLogo(id: string, logo: string | null): void {
    this.db.prepare("UPDATE workspaces SET theme_logo_url = ? WHERE id = ?").run(logo, id);
  }

  /** Deletes the workspace; memberships, invites and access requests go with it. */
  delete(id: string): void {
    this.db.prepare("DELETE FROM workspaces WHERE id = ?").run(id);
  }

  members(workspaceId: string): MemberRecord[] {
    const rows = this.db
      .prepare(
        `SELECT u.id, u.name, u.email, u.avatar_url, u.areas_json, m.role, m.can_confirm_disputes
         FROM memberships m JOIN users u ON u.id = m.user_id
         WHERE m.workspace_id = ? ORDER BY u.name`,
      )
      .all(workspaceId) as MemberRow[];
    return rows.map(presentMember);
  }

  member(workspaceId: string, userId: string): MemberRecord | undefined {
    return this.members(workspaceId).find((m) => m.id === userId);
  }

  addMember(workspaceId: string, userId: string, role: string, functionLabel: string | null, now: number): void {
    this.db
      .prepare("INSERT INTO memberships (workspace_id, user_id, role, function_label, created_at) VALUES (?, ?, ?, ?, ?)")
      .run(workspaceId, userId, role, functionLabel, now);
  }

  removeMember(workspaceId: string, userId: string): void {
    this.db.prepare("DELETE FROM memberships WHERE workspace_id = ? AND user_id = ?").run(workspaceId, userId);
  }

  setCanConfirmDisputes(workspaceId: string, userId: string, allowed: boolean): void {
    this.db
      .prepare("UPDATE memberships SET can_confirm_disputes = ? WHERE workspace_id = ? AND user_id = ?")
      .run(allowed ? 1 : 0, workspaceId, userId);
  }
}
