import { cached, invalidate } from "../../core/http/cache";
import { CACHE } from "../../core/http/cacheKeys";
import { request } from "../../core/http/request";

export type ProviderType = "NATIVE" | "BYOC";
export type SubscriptionStatus = "PENDING" | "ACTIVE" | "OVERDUE" | "SUSPENDED" | "CANCELED";

export interface StoragePlan {
  gb: number;
  priceCents: number;
}

export interface StorageSubscription {
  status: SubscriptionStatus;
  gb: number;
  amountCents: number;
  pendingGb?: number | null;
  checkoutUrl?: string | null;
}

export interface StorageUsage {
  usedMb: number;
  maxLimitGb: number;
  pct: number;
  /** The free allowance in gigabytes; 5 when absent. */
  freeGb?: number | null;
  plansAvailable?: StoragePlan[];
  subscription?: StorageSubscription | null;
  providerType?: ProviderType | null;
}

export interface StorageConfig {
  providerType?: ProviderType | null;
  byocActive?: boolean;
  byocBucket?: string | null;
}

/** Answer of GET /workspaces/{id}/storage. */
export interface StorageOverview {
  usage: StorageUsage;
  config?: StorageConfig | null;
}

export interface StorageAsset {
  id: string;
  fileName: string;
  taskId?: string | null;
  type: string;
  sizeMb: number;
  createdAt: string;
  /** Set while the asset is in the trash. */
  deletedAt?: string | null;
  /** Protected assets can never be deleted. */
  protected?: boolean;
  storageKey?: string | null;
}

export interface BuyPlanAnswer {
  /** The payment page to send the user to, when payment is still needed. */
  checkoutUrl?: string | null;
  /** True when the plan is active at once. */
  applied?: boolean;
}

export type AssetList = "active" | "trash";

/** Storage operations of the core API object. */
export const storageApi = {
  getStorage(workspaceId: string): Promise<StorageOverview> {
    return cached(CACHE.storage.key(workspaceId), CACHE.storage.ttlMs, () => request<StorageOverview>(`/workspaces/${workspaceId}/storage`));
  },

  listStorageAssets(workspaceId: string, list: AssetList): Promise<StorageAsset[]> {
    const query = list === "trash" ? "?trash=1" : "";
    return cached(CACHE.storageAssets.key(workspaceId, list), CACHE.storageAssets.ttlMs, () =>
      request<StorageAsset[]>(`/workspaces/${workspaceId}/storage/assets${query}`),
    );
  },

  /** Moves the asset to the trash. */
  async deleteStorageAsset(assetId: string): Promise<unknown> {
    const answer = await request(`/storage/assets/${assetId}`, { method: "DELETE" });
    invalidate(CACHE.storage.prefix);
    invalidate(CACHE.storageAssets.prefix);
    return answer;
  },

  async restoreStorageAsset(assetId: string): Promise<unknown> {
    const answer = await request(`/storage/assets/${assetId}/restore`, { method: "POST", body: "{}" });
    invalidate(CACHE.storage.prefix);
    invalidate(CACHE.storageAssets.prefix);
    return answer;
  },

  async buyStoragePlan(workspaceId: string, gb: number): Promise<BuyPlanAnswer> {
    const answer = await request<BuyPlanAnswer>(`/workspaces/${workspaceId}/storage/plan`, { method: "POST", body: JSON.stringify({ gb }) });
    invalidate(CACHE.storage.prefix);
    return answer;
  },
};
