import type { Updateable } from "kysely";
import type { Queryable } from "../db/engine.ts";
import type { WorkspaceTable } from "./tables.ts";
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

const WORKSPACE_COLUMNS = [
  "w.id",
  "w.name",
  "w.slug",
  "w.kind",
  "w.theme_logo_url",
  "w.theme_primary_color",
  "w.custom_domain",
  "w.white_label_enabled",
  "w.designers_see_only_assigned_tasks",
] as const;

/**
 * The caller's role in a workspace, or undefined outside it. Every family's
 * permission check starts here (the realtime relay uses it for room membership too).
 */
export async function roleOf(db: Queryable, workspaceId: string, userId: string): Promise<string | undefined> {
  const row = await db
    .selectFrom("memberships")
    .select("role")
    .where("workspace_id", "=", workspaceId)
    .where("user_id", "=", userId)
    .executeTakeFirst();
  return row?.role;
}

export class WorkspaceStore {
  constructor(private readonly db: Queryable) {}

  /** The user's workspaces with the role through which they reach each, by name. */
  async membershipsOf(userId: string) {
    const rows: MembershipRow[] = await this.db
      .selectFrom("memberships as m")
      .innerJoin("workspaces as w", "w.id", "m.workspace_id")
      .select([...WORKSPACE_COLUMNS, "m.role"])
      .where("m.user_id", "=", userId)
      .orderBy("w.name")
      .execute();
    return rows.map((row) => ({ workspace: presentWorkspace(row), via: [`member:${row.role}`] }));
  }

  async roleOf(workspaceId: string, userId: string): Promise<string | undefined> {
    return roleOf(this.db, workspaceId, userId);
  }

  async ownsAny(userId: string): Promise<boolean> {
    const row = await this.db.selectFrom("memberships").select("role").where("user_id", "=", userId).where("role", "=", "OWNER").executeTakeFirst();
    return row !== undefined;
  }

  async byId(id: string): Promise<WorkspaceRow | undefined> {
    return this.db.selectFrom("workspaces as w").select(WORKSPACE_COLUMNS).where("w.id", "=", id).executeTakeFirst();
  }

  /** The workspace that claimed a custom domain (stored in lower case), if any. */
  async byCustomDomain(domain: string): Promise<WorkspaceRow | undefined> {
    return this.db
      .selectFrom("workspaces as w")
      .select(WORKSPACE_COLUMNS)
      .where((eb) => eb(eb.fn("lower", ["w.custom_domain"]), "=", domain.toLowerCase()))
      .executeTakeFirst();
  }

  /** The workspace a sub-domain label names (slugs are compared in lower case). */
  async bySlug(slug: string): Promise<WorkspaceRow | undefined> {
    return this.db
      .selectFrom("workspaces as w")
      .select(WORKSPACE_COLUMNS)
      .where((eb) => eb(eb.fn("lower", ["w.slug"]), "=", slug.toLowerCase()))
      .executeTakeFirst();
  }

  /** The workspace whose name is the same name as `name` (see nameKey), other than `exceptId`. */
  async withSameName(name: string, exceptId?: string): Promise<WorkspaceRow | undefined> {
    const key = nameKey(name);
    // SQL lower() folds ASCII only on SQLite, so the comparison is done here over the (few) names.
    const rows = await this.db.selectFrom("workspaces as w").select(WORKSPACE_COLUMNS).execute();
    return rows.find((row) => row.id !== exceptId && nameKey(row.name) === key);
  }

  /** Creates the workspace with its creator as owner. Call inside a transaction together with the name check. */
  async create(fields: { id: string; name: string; kind: "AGENCY" | "FREELANCER"; ownerId: string }, now: number): Promise<WorkspaceRow> {
    const taken = new Set(
      (await this.db.selectFrom("workspaces").select("slug").where("slug", "is not", null).execute()).map((row) => row.slug!.toLowerCase()),
    );
    const slug = freeSlug(fields.name, (candidate) => taken.has(candidate));
    await this.db.insertInto("workspaces").values({ id: fields.id, name: fields.name, slug, kind: fields.kind, created_at: now }).execute();
    await this.addMember(fields.id, fields.ownerId, "OWNER", null, now);
    return (await this.byId(fields.id))!;
  }

  /** Applies only the given fields; absent fields keep their value. */
  async update(id: string, changes: WorkspaceChanges): Promise<void> {
    const set: Updateable<WorkspaceTable> = {};
    if (changes.name !== undefined) set.name = changes.name;
    if (changes.themePrimaryColor !== undefined) set.theme_primary_color = changes.themePrimaryColor;
    if (changes.customDomain !== undefined) set.custom_domain = changes.customDomain;
    if (changes.whiteLabelEnabled !== undefined) set.white_label_enabled = changes.whiteLabelEnabled ? 1 : 0;
    if (changes.designersSeeOnlyAssignedTasks !== undefined) set.designers_see_only_assigned_tasks = changes.designersSeeOnlyAssignedTasks ? 1 : 0;
    if (Object.keys(set).length === 0) return;
    await this.db.updateTable("workspaces").set(set).where("id", "=", id).execute();
  }

  async setLogo(id: string, logo: string | null): Promise<void> {
    await this.db.updateTable("workspaces").set({ theme_logo_url: logo }).where("id", "=", id).execute();
  }

  /** Deletes the workspace; memberships, invites and access requests go with it. */
  async delete(id: string): Promise<void> {
    await this.db.deleteFrom("workspaces").where("id", "=", id).execute();
  }

  async members(workspaceId: string): Promise<MemberRecord[]> {
    const rows: MemberRow[] = await this.db
      .selectFrom("memberships as m")
      .innerJoin("users as u", "u.id", "m.user_id")
      .select(["u.id", "u.name", "u.email", "u.avatar_url", "u.areas_json", "m.role", "m.can_confirm_disputes"])
      .where("m.workspace_id", "=", workspaceId)
      .orderBy("u.name")
      .execute();
    return rows.map(presentMember);
  }

  async member(workspaceId: string, userId: string): Promise<MemberRecord | undefined> {
    return (await this.members(workspaceId)).find((m) => m.id === userId);
  }

  async addMember(workspaceId: string, userId: string, role: string, functionLabel: string | null, now: number): Promise<void> {
    await this.db
      .insertInto("memberships")
      .values({ workspace_id: workspaceId, user_id: userId, role, function_label: functionLabel, created_at: now })
      .execute();
  }

  async removeMember(workspaceId: string, userId: string): Promise<void> {
    await this.db.deleteFrom("memberships").where("workspace_id", "=", workspaceId).where("user_id", "=", userId).execute();
  }

  async setCanConfirmDisputes(workspaceId: string, userId: string, allowed: boolean): Promise<void> {
    await this.db
      .updateTable("memberships")
      .set({ can_confirm_disputes: allowed ? 1 : 0 })
      .where("workspace_id", "=", workspaceId)
      .where("user_id", "=", userId)
      .execute();
  }
}
