import type { Selectable } from "kysely";
import type { Queryable } from "../db/engine.ts";
import type { StorageAssetTable, StorageBucketTable, StorageSubscriptionTable } from "./tables.ts";

/** An asset as the storage page reads it. */
export interface AssetRecord {
  id: string;
  fileName: string;
  taskId: string | null;
  type: string;
  sizeMb: number;
  createdAt: string;
  deletedAt: string | null;
  protected: boolean;
  storageKey: string | null;
}

export type AssetRow = Selectable<StorageAssetTable>;
export type SubscriptionRow = Selectable<StorageSubscriptionTable>;
export type BucketRow = Selectable<StorageBucketTable>;

export function assetRecord(row: AssetRow): AssetRecord {
  return {
    id: row.id,
    fileName: row.file_name,
    taskId: row.task_id,
    type: row.type,
    sizeMb: Math.round((row.size_bytes / 1024 ** 2) * 100) / 100,
    createdAt: new Date(row.created_at).toISOString(),
    deletedAt: row.deleted_at === null ? null : new Date(row.deleted_at).toISOString(),
    protected: row.protected === 1,
    storageKey: row.storage_key,
  };
}

export class AssetStore {
  constructor(private readonly db: Queryable) {}

  byId(id: string): Promise<AssetRow | undefined> {
    return this.db.selectFrom("storage_assets").selectAll().where("id", "=", id).executeTakeFirst();
  }

  byKey(key: string): Promise<AssetRow | undefined> {
    return this.db.selectFrom("storage_assets").selectAll().where("storage_key", "=", key).executeTakeFirst();
  }

  /** The workspace's active assets, or those in the trash; largest first. */
  list(workspaceId: string, trash: boolean): Promise<AssetRow[]> {
    return this.db
      .selectFrom("storage_assets")
      .selectAll()
      .where("workspace_id", "=", workspaceId)
      .where("deleted_at", trash ? "is not" : "is", null)
      .orderBy("size_bytes", "desc")
      .orderBy("id")
      .execute();
  }

  /** Bytes counted against the quota: every asset until purged, unconfirmed uploads until they expire. */
  async usedBytes(workspaceId: string, now: number): Promise<number> {
    const row = await this.db
      .selectFrom("storage_assets")
      .select((eb) => eb.fn.sum<number | string | null>("size_bytes").as("total"))
      .where("workspace_id", "=", workspaceId)
      .where((eb) => eb.or([eb("confirmed", "=", 1), eb("upload_expires_at", ">", now)]))
      .executeTakeFirst();
    return Number(row?.total ?? 0);
  }

  insert(row: StorageAssetTable): Promise<unknown> {
    return this.db.insertInto("storage_assets").values(row).execute();
  }

  confirm(id: string, sizeBytes: number): Promise<unknown> {
    return this.db.updateTable("storage_assets").set({ confirmed: 1, size_bytes: sizeBytes }).where("id", "=", id).execute();
  }

  setDeleted(id: string, deletedAt: number | null): Promise<unknown> {
    return this.db.updateTable("storage_assets").set({ deleted_at: deletedAt }).where("id", "=", id).execute();
  }

  remove(id: string): Promise<unknown> {
    return this.db.deleteFrom("storage_assets").where("id", "=", id).execute();
  }

  /** Trash older than `before`, across workspaces. */
  trashedBefore(before: number): Promise<AssetRow[]> {
    return this.db.selectFrom("storage_assets").selectAll().where("deleted_at", "is not", null).where("deleted_at", "<=", before).execute();
  }

  /** Unconfirmed uploads whose address has expired, across workspaces. */
  expiredUploads(now: number): Promise<AssetRow[]> {
    return this.db.selectFrom("storage_assets").selectAll().where("confirmed", "=", 0).where("upload_expires_at", "<=", now).execute();
  }
}

export class SubscriptionStore {
  constructor(private readonly db: Queryable) {}

  of(workspaceId: string): Promise<SubscriptionRow | undefined> {
    return this.db.selectFrom("storage_subscriptions").selectAll().where("workspace_id", "=", workspaceId).executeTakeFirst();
  }

  byCheckout(hash: string): Promise<SubscriptionRow | undefined> {
    return this.db.selectFrom("storage_subscriptions").selectAll().where("checkout_hash", "=", hash).executeTakeFirst();
  }

  async save(row: SubscriptionRow): Promise<void> {
    const { workspace_id, ...rest } = row;
    const updated = await this.db.updateTable("storage_subscriptions").set(rest).where("workspace_id", "=", workspace_id).executeTakeFirst();
    if (Number(updated.numUpdatedRows) === 0) await this.db.insertInto("storage_subscriptions").values(row).execute();
  }

  remove(workspaceId: string): Promise<unknown> {
    return this.db.deleteFrom("storage_subscriptions").where("workspace_id", "=", workspaceId).execute();
  }
}

export class BucketStore {
  constructor(private readonly db: Queryable) {}

  of(workspaceId: string): Promise<BucketRow | undefined> {
    return this.db.selectFrom("storage_buckets").selectAll().where("workspace_id", "=", workspaceId).executeTakeFirst();
  }

  async save(row: BucketRow): Promise<void> {
    const { workspace_id, ...rest } = row;
    const updated = await this.db.updateTable("storage_buckets").set(rest).where("workspace_id", "=", workspace_id).executeTakeFirst();
    if (Number(updated.numUpdatedRows) === 0) await this.db.insertInto("storage_buckets").values(row).execute();
  }

  remove(workspaceId: string): Promise<unknown> {
    return this.db.deleteFrom("storage_buckets").where("workspace_id", "=", workspaceId).execute();
  }
}
