import { randomUUID } from "node:crypto";
import type { Queryable } from "../db/engine.ts";

export interface ServiceRecord {
  id: string;
  name: string;
  baseHours: number;
  categoryId: string;
  isSystem: boolean;
  hidden: boolean;
}

export interface CategoryRecord {
  id: string;
  name: string;
  isSystem: boolean;
  hidden: boolean;
  services: ServiceRecord[];
}

export interface CategoryRow {
  id: string;
  workspace_id: string;
  name: string;
  is_system: number;
}

export class CapacityStore {
  constructor(private readonly db: Queryable) {}

  /** The workspace's catalogue in its order, each category with its services. */
  async categories(workspaceId: string): Promise<CategoryRecord[]> {
    const categories = await this.db
      .selectFrom("capacity_categories")
      .select(["id", "name", "is_system", "hidden"])
      .where("workspace_id", "=", workspaceId)
      .orderBy("position")
      .orderBy("created_at")
      .execute();
    const services = await this.db
      .selectFrom("capacity_services")
      .select(["id", "name", "base_hours", "category_id", "is_system", "hidden"])
      .where("workspace_id", "=", workspaceId)
      .orderBy("position")
      .orderBy("created_at")
      .execute();
    return categories.map((c) => ({
      id: c.id,
      name: c.name,
      isSystem: c.is_system === 1,
      hidden: c.hidden === 1,
      services: services
        .filter((s) => s.category_id === c.id)
        .map((s) => ({ id: s.id, name: s.name, baseHours: Number(s.base_hours), categoryId: s.category_id, isSystem: s.is_system === 1, hidden: s.hidden === 1 })),
    }));
  }

  async category(workspaceId: string, id: string): Promise<CategoryRow | undefined> {
    return this.db.selectFrom("capacity_categories").select(["id", "workspace_id", "name", "is_system"]).where("id", "=", id).where("workspace_id", "=", workspaceId).executeTakeFirst();
  }

  async service(workspaceId: string, id: string) {
    return this.db
      .selectFrom("capacity_services")
      .select(["id", "name", "base_hours", "category_id", "is_system"])
      .where("id", "=", id)
      .where("workspace_id", "=", workspaceId)
      .executeTakeFirst();
  }

  async createCategory(workspaceId: string, name: string, now: number): Promise<CategoryRecord> {
    const last = await this.db.selectFrom("capacity_categories").select((eb) => eb.fn.max("position").as("max")).where("workspace_id", "=", workspaceId).executeTakeFirst();
    const id = `cat_${randomUUID()}`;
    await this.db
      .insertInto("capacity_categories")
      .values({ id, workspace_id: workspaceId, name, is_system: 0, hidden: 0, position: Number(last?.max ?? -1) + 1, created_at: now })
      .execute();
    return { id, name, isSystem: false, hidden: false, services: [] };
  }

  async updateCategory(id: string, changes: { name?: string; hidden?: boolean }): Promise<void> {
    const values: { name?: string; hidden?: number } = {};
    if (changes.name !== undefined) values.name = changes.name;
    if (changes.hidden !== undefined) values.hidden = changes.hidden ? 1 : 0;
    await this.db.updateTable("capacity_categories").set(values).where("id", "=", id).execute();
  }

  /** Deletes the category and, with it, its services. */
  async deleteCategory(id: string): Promise<void> {
    await this.db.deleteFrom("capacity_services").where("category_id", "=", id).execute();
    await this.db.deleteFrom("capacity_categories").where("id", "=", id).execute();
  }

  async createService(workspaceId: string, categoryId: string, name: string, baseHours: number, now: number) {
    const last = await this.db.selectFrom("capacity_services").select((eb) => eb.fn.max("position").as("max")).where("category_id", "=", categoryId).executeTakeFirst();
    const id = `svc_${randomUUID()}`;
    await this.db
      .insertInto("capacity_services")
      .values({ id, workspace_id: workspaceId, category_id: categoryId, name, base_hours: baseHours, is_system: 0, hidden: 0, position: Number(last?.max ?? -1) + 1, created_at: now })
      .execute();
    return { id, name, baseHours };
  }

  async updateService(id: string, changes: { name?: string; baseHours?: number; hidden?: boolean }): Promise<void> {
    const values: { name?: string; base_hours?: number; hidden?: number } = {};
    if (changes.name !== undefined) values.name = changes.name;
    if (changes.baseHours !== undefined) values.base_hours = changes.baseHours;
    if (changes.hidden !== undefined) values.hidden = changes.hidden ? 1 : 0;
    await this.db.updateTable("capacity_services").set(values).where("id", "=", id).execute();
  }

  async deleteService(id: string): Promise<void> {
    await this.db.deleteFrom("capacity_services").where("id", "=", id).execute();
  }

  /** Base hours by lower-cased service name (visible services of visible categories). */
  async hoursByName(workspaceId: string): Promise<Map<string, number>> {
    const rows = await this.db
      .selectFrom("capacity_services as s")
      .innerJoin("capacity_categories as c", "c.id", "s.category_id")
      .select(["s.name", "s.base_hours"])
      .where("s.workspace_id", "=", workspaceId)
      .where("s.hidden", "=", 0)
      .where("c.hidden", "=", 0)
      .execute();
    const map = new Map<string, number>();
    for (const row of rows) if (!map.has(row.name.toLowerCase())) map.set(row.name.toLowerCase(), Number(row.base_hours));
    return map;
  }

  async labels(workspaceId: string, kind: string) {
    const rows = await this.db.selectFrom("taxonomy_labels").select(["id", "label"]).where("workspace_id", "=", workspaceId).where("kind", "=", kind).orderBy("label").execute();
    return rows;
  }

  async addLabel(workspaceId: string, kind: string, label: string, now: number) {
    const existing = await this.db
      .selectFrom("taxonomy_labels")
      .select(["id", "label"])
      .where("workspace_id", "=", workspaceId)
      .where("kind", "=", kind)
      .where((eb) => eb(eb.fn("lower", ["label"]), "=", label.toLowerCase()))
      .executeTakeFirst();
    if (existing) return existing;
    const id = `tax_${randomUUID()}`;
    await this.db.insertInto("taxonomy_labels").values({ id, workspace_id: workspaceId, kind, label, created_at: now }).execute();
    return { id, label };
  }

  async deleteLabel(workspaceId: string, id: string): Promise<boolean> {
    const result = await this.db.deleteFrom("taxonomy_labels").where("id", "=", id).where("workspace_id", "=", workspaceId).executeTakeFirst();
    return Number(result.numDeletedRows) > 0;
  }
}
