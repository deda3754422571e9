import type { ServerContext } from "../context.ts";
import { HttpError } from "../http/errors.ts";
import { ObjectStore, type ObjectStoreSettings } from "../objectstore/index.ts";
import { unseal } from "./secrets.ts";
import { BucketStore, type BucketRow } from "./store.ts";

export type BucketKind = "NATIVE" | "BYOC";

export const STORAGE_UNAVAILABLE = "Armazenamento indisponível no momento.";
const BYOC_UNREADABLE = "As credenciais do bucket próprio não puderam ser lidas neste servidor. Cadastre-as novamente.";

/** The settings of a workspace's own bucket, its secret unsealed; undefined when the secret cannot be opened. */
export function byocSettings(row: BucketRow, key: Buffer | undefined): ObjectStoreSettings | undefined {
  const secret = key && unseal(key, row.secret_sealed);
  if (secret === undefined) return undefined;
  return {
    endpoint: row.endpoint,
    region: row.region,
    bucket: row.bucket,
    accessKeyId: row.access_key_id,
    secretAccessKey: secret,
    publicBaseUrl: row.public_base_url,
    forcePathStyle: row.force_path_style === 1,
  };
}

/**
 * Which bucket holds a workspace's files: its own when one is active, else
 * the platform's. Clients for own buckets are kept until their settings change.
 */
export class Buckets {
  private readonly own = new Map<string, { stamp: number; store: ObjectStore }>();

  constructor(private readonly ctx: ServerContext) {}

  /** The bucket new files of the workspace go to. */
  async current(workspaceId: string): Promise<{ kind: BucketKind; store: ObjectStore }> {
    const row = await new BucketStore(this.ctx.db).of(workspaceId);
    if (row && row.active === 1) return { kind: "BYOC", store: this.ownStore(row) };
    return { kind: "NATIVE", store: this.platform() };
  }

  /** The bucket an existing object was written to. */
  async of(workspaceId: string, kind: string): Promise<ObjectStore> {
    if (kind !== "BYOC") return this.platform();
    const row = await new BucketStore(this.ctx.db).of(workspaceId);
    if (!row) throw new HttpError(503, STORAGE_UNAVAILABLE);
    return this.ownStore(row);
  }

  platform(): ObjectStore {
    if (!this.ctx.objectStore) throw new HttpError(503, STORAGE_UNAVAILABLE);
    return this.ctx.objectStore;
  }

  private ownStore(row: BucketRow): ObjectStore {
    const kept = this.own.get(row.workspace_id);
    if (kept && kept.stamp === row.updated_at) return kept.store;
    const settings = byocSettings(row, this.ctx.secretsKey);
    if (!settings) throw new HttpError(503, BYOC_UNREADABLE);
    kept?.store.close();
    const store = new ObjectStore(settings);
    this.own.set(row.workspace_id, { stamp: row.updated_at, store });
    return store;
  }

  close(): void {
    for (const { store } of this.own.values()) store.close();
    this.own.clear();
  }
}
