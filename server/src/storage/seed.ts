import type { Queryable } from "../db/engine.ts";
import type { SeedContext } from "../db/migrate.ts";
import { MB } from "./quotas.ts";

/** The brand manual: a protected asset recorded without a file, so demos show a lock that no selection takes. */
export async function seed(db: Queryable, { now }: SeedContext): Promise<void> {
  await db
    .insertInto("storage_assets")
    .values({
      id: "asset-aurora-brand",
      workspace_id: "ws-aurora",
      storage_key: null,
      bucket: "NATIVE",
      file_name: "Manual da marca Aurora.pdf",
      content_type: "application/pdf",
      type: "DOCUMENT",
      size_bytes: 4 * MB,
      task_id: null,
      protected: 1,
      confirmed: 1,
      upload_expires_at: now,
      created_at: now,
      deleted_at: null,
    })
    .execute();
}
