import type { ServerContext } from "../context.ts";
import type { Buckets } from "./buckets.ts";
import { TRASH_KEEP_MS } from "./quotas.ts";
import { AssetStore, type AssetRow } from "./store.ts";

export const PURGE_INTERVAL_MS = 60 * 60 * 1000;

/**
 * Settles uploads that were presigned but not seen yet: confirmed once the
 * object is in the bucket, dropped once the address expired without it.
 * Gives the rows that are (now) stored.
 */
export async function settleUploads(ctx: ServerContext, buckets: Buckets, rows: AssetRow[]): Promise<AssetRow[]> {
  const assets = new AssetStore(ctx.db);
  const now = ctx.now();
  const kept: AssetRow[] = [];
  for (const row of rows) {
    if (row.confirmed === 1 || row.storage_key === null) {
      kept.push(row);
      continue;
    }
    const store = await buckets.of(row.workspace_id, row.bucket);
    const stat = await store.statObject(row.storage_key);
    if (stat) {
      await assets.confirm(row.id, stat.size);
      kept.push({ ...row, confirmed: 1, size_bytes: stat.size });
    } else if (row.upload_expires_at <= now) {
      await assets.remove(row.id);
    }
  }
  return kept;
}

/**
 * Deletes for good, objects included, the assets that have been in the trash
 * for 30 days, and drops uploads that never arrived. An object the bucket
 * would not delete keeps its row for the next run.
 */
export async function purgeStorage(ctx: ServerContext, buckets: Buckets): Promise<{ purged: number; dropped: number }> {
  const assets = new AssetStore(ctx.db);
  let purged = 0;
  for (const row of await assets.trashedBefore(ctx.now() - TRASH_KEEP_MS)) {
    if (row.protected === 1) continue;
    try {
      if (row.storage_key !== null) await (await buckets.of(row.workspace_id, row.bucket)).deleteObjects([row.storage_key]);
      await assets.remove(row.id);
      purged++;
    } catch (error) {
      ctx.log(`armazenamento: não foi possível apagar ${row.id} (${(error as Error).message}); nova tentativa na próxima limpeza`);
    }
  }
  const expired = await assets.expiredUploads(ctx.now());
  let dropped = 0;
  try {
    dropped = expired.length - (await settleUploads(ctx, buckets, expired)).length;
  } catch (error) {
    ctx.log(`armazenamento: envios pendentes não verificados (${(error as Error).message})`);
  }
  return { purged, dropped };
}
