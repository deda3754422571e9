import { randomBytes } from "node:crypto";
import type { ServerContext } from "../context.ts";
import { lockKey } from "../db/locks.ts";
import type { App } from "../http/app.ts";
import { badRequest, HttpError, notFound } from "../http/errors.ts";
import { OK, WorkspaceParams } from "../http/schemas.ts";
import { checkSettings, ObjectStore, safeContentType, UPLOAD_EXPIRY_MINUTES } from "../objectstore/index.ts";
import { TEST_PREFIX } from "../testing/prefix.ts";
import { roleOf } from "../workspaces/store.ts";
import { Buckets } from "./buckets.ts";
import { checkoutRoutes } from "./checkout.ts";
import { ownBucketEndpointProblem } from "./endpoint.ts";
import { authorise } from "./permissions.ts";
import { PURGE_INTERVAL_MS, purgeStorage, settleUploads } from "./purge.ts";
import { assetType, FREE_GB, limitGb, MB, PLANS, uploadRefusal } from "./quotas.ts";
import { AssetParams, AssetsQuery, OwnBucketBody, PresignBody, PresignGetBody } from "./schemas.ts";
import { seal } from "./secrets.ts";
import { assetRecord, AssetStore, BucketStore, SubscriptionStore, type SubscriptionRow } from "./store.ts";

const ASSET_NOT_FOUND = "Ativo não encontrado.";

/** The subscription as the storage page reads it. */
function subscriptionRecord(row: SubscriptionRow | undefined) {
  if (!row) return null;
  return { status: row.status, gb: row.gb, amountCents: row.amount_cents, pendingGb: row.pending_gb, checkoutUrl: null as string | null };
}

const paidGbOf = (row: SubscriptionRow | undefined) => (row && (row.status === "ACTIVE" || row.status === "OVERDUE") ? row.gb : 0);

// Every route here but the test control is guarded: request.caller is the signed-in user (see http/guard.ts).
export function routes(app: App, ctx: ServerContext): void {
  const buckets = new Buckets(ctx);
  const assets = new AssetStore(ctx.db);
  const subscriptions = new SubscriptionStore(ctx.db);
  const ownBuckets = new BucketStore(ctx.db);

  // The trash is emptied for good by a periodic job for as long as the server runs.
  const timer = setInterval(() => {
    purgeStorage(ctx, buckets).catch((error: unknown) => ctx.log(`armazenamento: limpeza falhou (${(error as Error).message})`));
  }, PURGE_INTERVAL_MS);
  timer.unref();
  app.addHook("onClose", async () => {
    clearInterval(timer);
    buckets.close();
  });

  /** The asset and the caller's role in its workspace; a stranger gets the same 404 as a missing asset. */
  async function assetFor(id: string, userId: string) {
    const row = await assets.byId(id);
    const role = row && (await roleOf(ctx.db, row.workspace_id, userId));
    if (!row || !role) throw notFound(ASSET_NOT_FOUND);
    return { row, role };
  }

  app.post("/workspaces/:id/storage/presign", { schema: { params: WorkspaceParams, body: PresignBody } }, async (request) => {
    const { id } = request.params;
    authorise(await roleOf(ctx.db, id, request.caller.userId), "upload");
    const { filename, sizeBytes, taskId } = request.body;
    const contentType = safeContentType(request.body.contentType);
    if (taskId !== undefined) {
      const task = await ctx.db.selectFrom("tasks").select("id").where("id", "=", taskId).where("workspace_id", "=", id).executeTakeFirst();
      if (!task) throw badRequest("Tarefa não encontrada neste workspace.");
    }
    const { kind, store } = await buckets.current(id);
    return ctx.db.transaction().execute(async (trx) => {
      // Two presigns at once must not both fit in the last free space.
      await lockKey(trx, ctx.dialect, `storage:${id}`);
      const txAssets = new AssetStore(trx);
      const subscription = await new SubscriptionStore(trx).of(id);
      const refusal = uploadRefusal(
        {
          usedBytes: await txAssets.usedBytes(id, ctx.now()),
          paidGb: paidGbOf(subscription),
          byoc: kind === "BYOC",
          suspended: subscription?.status === "SUSPENDED",
        },
        { fileName: filename, contentType, sizeBytes },
      );
      if (refusal) throw new HttpError(413, refusal);
      const presigned = await store.presignUploadFor(id, { filename, contentType, sizeBytes });
      const now = ctx.now();
      await txAssets.insert({
        id: `asset-${randomBytes(12).toString("hex")}`,
        workspace_id: id,
        storage_key: presigned.key,
        bucket: kind,
        file_name: filename,
        content_type: contentType,
        type: assetType(contentType),
        size_bytes: sizeBytes,
        task_id: taskId ?? null,
        protected: 0,
        confirmed: 0,
        upload_expires_at: now + UPLOAD_EXPIRY_MINUTES * 60_000,
        created_at: now,
        deleted_at: null,
      });
      return presigned;
    });
  });

  app.post("/workspaces/:id/storage/presign-get", { schema: { params: WorkspaceParams, body: PresignGetBody } }, async (request) => {
    const { id } = request.params;
    authorise(await roleOf(ctx.db, id, request.caller.userId), "view");
    const { key } = request.body;
    const asset = await assets.byKey(key);
    if (asset && asset.workspace_id !== id) throw new HttpError(403, "Este arquivo não pertence a este workspace.");
    const subscription = await subscriptions.of(id);
    if (subscription?.status === "SUSPENDED") throw new HttpError(403, "Armazenamento suspenso por falta de pagamento: o acesso aos arquivos está bloqueado até a regularização.");
    const store = asset ? await buckets.of(id, asset.bucket) : (await buckets.current(id)).store;
    const url = await store.presignGetFor(id, key);
    if (url === undefined) throw new HttpError(403, "Este arquivo não pertence a este workspace.");
    return { url };
  });

  app.get("/workspaces/:id/storage", { schema: { params: WorkspaceParams } }, async (request) => {
    const { id } = request.params;
    authorise(await roleOf(ctx.db, id, request.caller.userId), "view");
    const [subscription, own] = await Promise.all([subscriptions.of(id), ownBuckets.of(id)]);
    const byocActive = own?.active === 1;
    const providerType = byocActive ? "BYOC" : "NATIVE";
    const paidGb = paidGbOf(subscription);
    const usedBytes = await assets.usedBytes(id, ctx.now());
    const maxLimitGb = limitGb({ paidGb });
    return {
      usage: {
        usedMb: Math.round((usedBytes / MB) * 100) / 100,
        maxLimitGb,
        pct: Math.round((usedBytes / (maxLimitGb * 1024 * MB)) * 1000) / 10,
        freeGb: FREE_GB,
        plansAvailable: PLANS,
        subscription: subscriptionRecord(subscription),
        providerType,
      },
      // The own bucket's name only; its keys never leave the server.
      config: { providerType, byocActive, byocBucket: own ? own.bucket : null },
    };
  });

  app.get("/workspaces/:id/storage/assets", { schema: { params: WorkspaceParams, querystring: AssetsQuery } }, async (request) => {
    const { id } = request.params;
    authorise(await roleOf(ctx.db, id, request.caller.userId), "view");
    const trash = request.query.trash === "1" || request.query.trash === "true";
    const rows = await assets.list(id, trash);
    // An upload is listed once its object is in the bucket.
    const stored = rows.some((row) => row.confirmed === 0) ? await settleUploads(ctx, buckets, rows) : rows;
    return stored.map(assetRecord);
  });

  app.delete("/storage/assets/:id", { schema: { params: AssetParams } }, async (request) => {
    const { row, role } = await assetFor(request.params.id, request.caller.userId);
    authorise(role, "trash");
    if (row.protected === 1) throw new HttpError(409, "Ativo protegido — não pode ser excluído.");
    if (row.deleted_at === null) await assets.setDeleted(row.id, ctx.now());
    return OK;
  });

  app.post("/storage/assets/:id/restore", { schema: { params: AssetParams } }, async (request) => {
    const { row, role } = await assetFor(request.params.id, request.caller.userId);
    authorise(role, "trash");
    if (row.deleted_at !== null) await assets.setDeleted(row.id, null);
    return OK;
  });

  app.get("/workspaces/:id/storage/bucket", { schema: { params: WorkspaceParams } }, async (request) => {
    const { id } = request.params;
    authorise(await roleOf(ctx.db, id, request.caller.userId), "ownBucket");
    const row = await ownBuckets.of(id);
    if (!row) return { configured: false };
    return {
      configured: true,
      active: row.active === 1,
      endpoint: row.endpoint,
      region: row.region,
      bucket: row.bucket,
      accessKeyId: row.access_key_id,
      publicBaseUrl: row.public_base_url,
      forcePathStyle: row.force_path_style === 1,
    };
  });

  app.put("/workspaces/:id/storage/bucket", { schema: { params: WorkspaceParams, body: OwnBucketBody } }, async (request) => {
    const { id } = request.params;
    authorise(await roleOf(ctx.db, id, request.caller.userId), "ownBucket");
    if (!ctx.secretsKey) throw new HttpError(503, "Este servidor não guarda credenciais de bucket (sem chave de cifragem configurada).");
    const body = request.body;
    const settings = {
      endpoint: body.endpoint,
      region: body.region,
      bucket: body.bucket,
      accessKeyId: body.accessKeyId,
      secretAccessKey: body.secretAccessKey,
      publicBaseUrl: body.publicBaseUrl ?? "",
      forcePathStyle: body.forcePathStyle ?? true,
    };
    // Only a server for this machine only may reach a bucket on a local address.
    const problem = ownBucketEndpointProblem(settings.endpoint, ctx.paymentStandIn);
    if (problem) throw badRequest(problem);
    try {
      checkSettings(settings);
      new ObjectStore(settings).close();
    } catch {
      throw badRequest("Configuração de bucket inválida: confira o endereço, a região, o nome do bucket e as chaves.");
    }
    await ownBuckets.save({
      workspace_id: id,
      active: body.active === false ? 0 : 1,
      endpoint: settings.endpoint,
      region: settings.region,
      bucket: settings.bucket,
      access_key_id: settings.accessKeyId,
      secret_sealed: seal(ctx.secretsKey, settings.secretAccessKey),
      public_base_url: settings.publicBaseUrl,
      force_path_style: settings.forcePathStyle ? 1 : 0,
      updated_at: Math.max(ctx.now(), ((await ownBuckets.of(id))?.updated_at ?? 0) + 1),
    });
    return OK;
  });

  app.delete("/workspaces/:id/storage/bucket", { schema: { params: WorkspaceParams } }, async (request) => {
    const { id } = request.params;
    authorise(await roleOf(ctx.db, id, request.caller.userId), "ownBucket");
    const inUse = await ctx.db.selectFrom("storage_assets").select("id").where("workspace_id", "=", id).where("bucket", "=", "BYOC").executeTakeFirst();
    if (inUse) throw new HttpError(409, "Há ativos gravados no bucket próprio: desative-o (active: false) em vez de removê-lo.");
    await ownBuckets.remove(id);
    return OK;
  });

  checkoutRoutes(app, ctx);

  if (ctx.testControls) {
    app.post(`${TEST_PREFIX}/storage/purge`, async () => purgeStorage(ctx, buckets));
  }
}
