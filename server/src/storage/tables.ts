export interface StorageAssetTable {
  id: string;
  workspace_id: string;
  /** The object's key; null for an asset recorded without a file. */
  storage_key: string | null;
  /** "NATIVE" (the platform's bucket) or "BYOC" (the workspace's own): where the object lives. */
  bucket: string;
  file_name: string;
  content_type: string;
  /** "IMAGE", "VIDEO", "AUDIO", "DOCUMENT" or "FILE". */
  type: string;
  size_bytes: number;
  task_id: string | null;
  protected: number;
  /** 1 once the object was seen in the bucket; 0 while the presigned upload may still arrive. */
  confirmed: number;
  /** When an unconfirmed upload's address stops working. */
  upload_expires_at: number;
  created_at: number;
  /** Set while in the trash. */
  deleted_at: number | null;
}

export interface StorageSubscriptionTable {
  workspace_id: string;
  status: string;
  gb: number;
  amount_cents: number;
  /** The size waiting for payment (a new plan or an upgrade). */
  pending_gb: number | null;
  pending_amount_cents: number | null;
  /** SHA-256 of the checkout page's secret; null when nothing waits for payment. */
  checkout_hash: string | null;
  checkout_expires_at: number | null;
  /** The web UI's origin to send the payer back to. */
  return_origin: string | null;
  updated_at: number;
}

export interface StorageBucketTable {
  workspace_id: string;
  active: number;
  endpoint: string;
  region: string;
  bucket: string;
  access_key_id: string;
  /** The secret key, sealed with the server's key (never stored or answered in clear). */
  secret_sealed: string;
  public_base_url: string;
  force_path_style: number;
  updated_at: number;
}

declare module "../db/tables.ts" {
  interface Tables {
    storage_assets: StorageAssetTable;
    storage_subscriptions: StorageSubscriptionTable;
    storage_buckets: StorageBucketTable;
  }
}
