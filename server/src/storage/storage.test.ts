import { randomBytes } from "node:crypto";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { makeObjectKey, ObjectStore, start, type RunningStore } from "../objectstore/index.ts";
import { makeHarness, type Harness, type Person } from "../testing/harness.ts";
import { MB } from "./quotas.ts";

const DAY = 24 * 3600 * 1000;

let root: string;
let running: RunningStore;
let platform: ObjectStore;
let storeClockOffsetMs = 0;
let h: Harness;

beforeAll(async () => {
  root = mkdtempSync(join(tmpdir(), "talvora-storage-"));
  running = await start({ dataDir: join(root, "platform"), now: () => new Date(Date.now() + storeClockOffsetMs) });
  platform = new ObjectStore(running.settings);
});
afterAll(async () => {
  platform.close();
  await running.stop();
  rmSync(root, { recursive: true, force: true });
});
beforeEach(async () => {
  storeClockOffsetMs = 0;
  h = await makeHarness({ objectStore: platform, secretsKey: randomBytes(32), paymentStandIn: true });
});
afterEach(async () => {
  await h.close();
});

interface Presigned {
  uploadUrl: string;
  method: string;
  headers: Record<string, string>;
  publicUrl: string;
  key: string;
}
interface Asset {
  id: string;
  fileName: string;
  type: string;
  sizeMb: number;
  deletedAt: string | null;
  protected: boolean;
  storageKey: string | null;
}

async function presign(token: string, file: { filename: string; contentType: string; sizeBytes: number }, ws = "ws-aurora") {
  return h.call("POST", `/workspaces/${ws}/storage/presign`, { token, body: file });
}

/** Presigns and sends the bytes to the bucket as a browser would; gives the presign answer. */
async function upload(token: string, filename: string, bytes: Uint8Array, contentType = "image/png", ws = "ws-aurora"): Promise<Presigned> {
  const answer = await presign(token, { filename, contentType, sizeBytes: bytes.length }, ws);
  expect(answer.statusCode, answer.body).toBe(200);
  const presigned = answer.json() as Presigned;
  const put = await fetch(presigned.uploadUrl, { method: presigned.method, headers: presigned.headers, body: bytes });
  expect(put.status, await put.clone().text()).toBe(200);
  return presigned;
}

async function assets(token: string, trash = false, ws = "ws-aurora"): Promise<Asset[]> {
  const answer = await h.call("GET", `/workspaces/${ws}/storage/assets${trash ? "?trash=1" : ""}`, { token });
  expect(answer.statusCode, answer.body).toBe(200);
  return answer.json() as Asset[];
}

const errorCode = (body: string) => /<Code>([^<]+)<\/Code>/.exec(body)?.[1];

type Operation = (token: string) => Promise<{ statusCode: number }>;
const OPERATIONS: Record<string, Operation> = {
  usage: (token) => h.call("GET", "/workspaces/ws-aurora/storage", { token }),
  list: (token) => h.call("GET", "/workspaces/ws-aurora/storage/assets?trash=1", { token }),
  presign: (token) => presign(token, { filename: "a.png", contentType: "image/png", sizeBytes: 10 }),
  "presign-get": (token) => h.call("POST", "/workspaces/ws-aurora/storage/presign-get", { token, body: { key: makeObjectKey("ws-aurora", "a.png") } }),
  trash: async (token) => {
    const answer = await presign((await h.tokenOf("owner")), { filename: "b.png", contentType: "image/png", sizeBytes: 10 });
    const key = (answer.json() as Presigned).key;
    const row = await h.server.ctx.db.selectFrom("storage_assets").select("id").where("storage_key", "=", key).executeTakeFirstOrThrow();
    return h.call("DELETE", `/storage/assets/${row.id}`, { token });
  },
  restore: (token) => h.call("POST", "/storage/assets/asset-aurora-brand/restore", { token, body: {} }),
  buy: (token) => h.call("POST", "/workspaces/ws-aurora/storage/plan", { token, body: { gb: 50 } }),
  "own bucket": (token) => h.call("GET", "/workspaces/ws-aurora/storage/bucket", { token }),
};

describe("who may do what with a workspace's files", () => {
  it.each<[string, Person, number]>([
    ["usage", "member", 200],
    ["usage", "outsider", 403],
    ["list", "designer", 200],
    ["list", "outsider", 403],
    ["presign", "designer", 200],
    ["presign", "member", 200],
    ["presign", "outsider", 403],
    ["presign-get", "member", 200],
    ["presign-get", "outsider", 403],
    ["trash", "owner", 200],
    ["trash", "admin", 200],
    ["trash", "designer", 403],
    ["trash", "member", 403],
    // A stranger cannot tell someone else's asset from a missing one.
    ["trash", "outsider", 404],
    ["restore", "owner", 200],
    ["restore", "designer", 403],
    ["restore", "outsider", 404],
    ["buy", "owner", 200],
    ["buy", "admin", 200],
    ["buy", "designer", 403],
    ["buy", "outsider", 403],
    ["own bucket", "owner", 200],
    ["own bucket", "admin", 403],
    ["own bucket", "outsider", 403],
  ])("%s by %s answers %i", async (operation, who, status) => {
    const answer = await OPERATIONS[operation]!(await h.tokenOf(who));
    expect(answer.statusCode).toBe(status);
  });
});

describe("presigned uploads and downloads", () => {
  it("lists an upload only once its object is in the bucket, with its size and type", async () => {
    const owner = await h.tokenOf("owner");
    const answer = await presign(owner, { filename: "../../Capa final.png", contentType: "image/png", sizeBytes: 3 * MB });
    const presigned = answer.json() as Presigned;
    expect(presigned.key).toMatch(/^ws\/ws-aurora\/[0-9a-f]{32}\/Capa-final\.png$/);
    expect(presigned.uploadUrl.startsWith(`${running.endpoint}/`)).toBe(true);
    expect((await assets(owner)).map((a) => a.fileName)).toEqual(["Manual da marca Aurora.pdf"]);

    const put = await fetch(presigned.uploadUrl, { method: "PUT", headers: presigned.headers, body: new Uint8Array(3 * MB) });
    expect(put.status).toBe(200);
    const listed = (await assets(owner)).find((a) => a.storageKey === presigned.key);
    expect(listed).toMatchObject({ fileName: "../../Capa final.png", type: "IMAGE", sizeMb: 3, protected: false, deletedAt: null });

    const usage = (await h.call("GET", "/workspaces/ws-aurora/storage", { token: owner })).json() as { usage: { usedMb: number; maxLimitGb: number } };
    expect(usage.usage).toMatchObject({ usedMb: 7, maxLimitGb: 5 });
  });

  it("drops an upload that never arrived once its address expired, and frees its space", async () => {
    const owner = await h.tokenOf("owner");
    await presign(owner, { filename: "nunca.png", contentType: "image/png", sizeBytes: 8 * MB });
    const used = async () => ((await h.call("GET", "/workspaces/ws-aurora/storage", { token: owner })).json() as { usage: { usedMb: number } }).usage.usedMb;
    expect(await used()).toBe(12);
    h.clock.now += 16 * 60_000;
    expect(await used()).toBe(4);
    expect(await h.call("POST", "/__test__/storage/purge").then((r) => r.json())).toEqual({ purged: 0, dropped: 1 });
    expect(await h.count("storage_assets")).toBe(1);
  });

  it("answers presign-get only for keys of the caller's workspace", async () => {
    const owner = await h.tokenOf("owner");
    const mine = await upload(owner, "foto.png", new Uint8Array([1, 2, 3]));
    const get = await h.call("POST", "/workspaces/ws-aurora/storage/presign-get", { token: owner, body: { key: mine.key } });
    expect(get.statusCode).toBe(200);
    expect(new Uint8Array(await (await fetch((get.json() as { url: string }).url)).arrayBuffer())).toEqual(new Uint8Array([1, 2, 3]));

    // Olívia owns both workspaces: asking through the other one is still refused.
    const solar = await upload(owner, "solar.png", new Uint8Array([4]), "image/png", "ws-solar");
    for (const key of [solar.key, makeObjectKey("ws-solar", "x.png"), "ws/ws-aurora/../ws-solar/x.png", "qualquer/coisa.png"]) {
      const refused = await h.call("POST", "/workspaces/ws-aurora/storage/presign-get", { token: owner, body: { key } });
      expect(refused.statusCode, key).toBe(403);
      expect(refused.json()).toEqual({ message: "Este arquivo não pertence a este workspace." });
    }
  });

  it("has the store refuse a tampered, expired or re-purposed presigned address", async () => {
    const owner = await h.tokenOf("owner");
    const presigned = (await presign(owner, { filename: "a.png", contentType: "image/png", sizeBytes: 4 })).json() as Presigned;
    const body = new Uint8Array([1, 2, 3, 4]);
    const tampered = new URL(presigned.uploadUrl);
    const signature = tampered.searchParams.get("X-Amz-Signature")!;
    tampered.searchParams.set("X-Amz-Signature", (signature[0] === "a" ? "b" : "a") + signature.slice(1));
    const cases: [string, string, Record<string, string>, Uint8Array, string][] = [
      ["tampered signature", tampered.href, presigned.headers, body, "SignatureDoesNotMatch"],
      ["another key", presigned.uploadUrl.replace(/\/a\.png\?/, "/b.png?"), presigned.headers, body, "SignatureDoesNotMatch"],
      ["another content type", presigned.uploadUrl, { "Content-Type": "text/html" }, body, "SignatureDoesNotMatch"],
      ["a larger file", presigned.uploadUrl, presigned.headers, new Uint8Array(40), "SignatureDoesNotMatch"],
    ];
    for (const [name, url, headers, bytes, code] of cases) {
      const put = await fetch(url, { method: "PUT", headers, body: bytes });
      expect(put.status, name).toBe(403);
      expect(errorCode(await put.text()), name).toBe(code);
    }
    storeClockOffsetMs = 16 * 60_000;
    const late = await fetch(presigned.uploadUrl, { method: "PUT", headers: presigned.headers, body });
    expect(late.status).toBe(403);
    expect(errorCode(await late.text())).toBe("AccessDenied");
    expect(existsSync(running.pathOf(presigned.key))).toBe(false);
  });
});

describe("quotas at presign time", () => {
  const file = (filename: string, contentType: string, mb: number) => ({ filename, contentType, sizeBytes: Math.round(mb * MB) });

  it.each<[string, number, ReturnType<typeof file>]>([
    ["a 10 MB image", 200, file("a.png", "image/png", 10)],
    ["an image over 10 MB", 413, file("a.png", "image/png", 10.5)],
    ["a 100 MB PDF", 200, file("a.pdf", "application/pdf", 100)],
    ["a PDF known by its name", 200, file("a.PDF", "application/octet-stream", 60)],
    ["a PDF over 100 MB", 413, file("a.pdf", "application/pdf", 101)],
  ])("on the free plan, presigning %s answers %i", async (_name, status, body) => {
    const answer = await presign(await h.tokenOf("designer"), body);
    expect(answer.statusCode, answer.body).toBe(status);
    if (status === 413) expect((answer.json() as { message: string }).message).toMatch(/no plano grátis cada (arquivo|PDF) pode ter até/);
  });

  it("refuses a file that would pass the workspace's limit, trash included, and lifts the per-file limit with a plan", async () => {
    const owner = await h.tokenOf("owner");
    await h.server.ctx.db
      .insertInto("storage_assets")
      .values({ id: "asset-big", workspace_id: "ws-aurora", storage_key: null, bucket: "NATIVE", file_name: "big.mov", content_type: "video/mp4", type: "VIDEO", size_bytes: 5 * 1024 * MB - 6 * MB, task_id: null, protected: 0, confirmed: 1, upload_expires_at: 0, created_at: h.clock.now, deleted_at: h.clock.now })
      .execute();
    // 5 GB − 6 MB + the 4 MB manual: 2 MB left.
    expect((await presign(owner, file("a.png", "image/png", 2))).statusCode).toBe(200);
    const refused = await presign(owner, file("b.png", "image/png", 1));
    expect(refused.statusCode).toBe(413);
    expect((refused.json() as { message: string }).message).toMatch(/^Espaço de armazenamento insuficiente: este arquivo ultrapassa o limite de 5 GB do workspace\./);

    await h.server.ctx.db.insertInto("storage_subscriptions").values({ workspace_id: "ws-aurora", status: "ACTIVE", gb: 50, amount_cents: 1990, pending_gb: null, pending_amount_cents: null, checkout_hash: null, checkout_expires_at: null, return_origin: null, updated_at: h.clock.now }).execute();
    expect((await presign(owner, file("c.mov", "video/mp4", 900))).statusCode).toBe(200);
  });
});

describe("the trash", () => {
  it("moves to the trash and back, and never takes a protected asset", async () => {
    const owner = await h.tokenOf("owner");
    const { key } = await upload(owner, "peça.png", new Uint8Array(10));
    const id = (await assets(owner)).find((a) => a.storageKey === key)!.id;
    expect((await h.call("DELETE", `/storage/assets/${id}`, { token: owner })).statusCode).toBe(200);
    expect((await assets(owner)).map((a) => a.id)).toEqual(["asset-aurora-brand"]);
    expect((await assets(owner, true)).map((a) => a.id)).toEqual([id]);
    expect((await h.call("POST", `/storage/assets/${id}/restore`, { token: owner, body: {} })).statusCode).toBe(200);
    expect((await assets(owner, true))).toEqual([]);

    const refused = await h.call("DELETE", "/storage/assets/asset-aurora-brand", { token: owner });
    expect(refused.statusCode).toBe(409);
    expect(refused.json()).toEqual({ message: "Ativo protegido — não pode ser excluído." });
    expect((await assets(owner)).find((a) => a.id === "asset-aurora-brand")?.deletedAt).toBeNull();
  });

  it("deletes for good, object included, what has been in the trash for 30 days", async () => {
    const owner = await h.tokenOf("owner");
    const old = await upload(owner, "velha.png", new Uint8Array(10));
    const recent = await upload(owner, "recente.png", new Uint8Array(10));
    const list = await assets(owner);
    const idOf = (key: string) => list.find((a) => a.storageKey === key)!.id;
    await h.call("DELETE", `/storage/assets/${idOf(old.key)}`, { token: owner });
    h.clock.now += 2 * DAY;
    await h.call("DELETE", `/storage/assets/${idOf(recent.key)}`, { token: owner });
    // A protected asset forced into the trash stays, whatever its age.
    await h.server.ctx.db.updateTable("storage_assets").set({ deleted_at: h.clock.now - 90 * DAY }).where("id", "=", "asset-aurora-brand").execute();

    h.clock.now += 29 * DAY;
    expect((await h.call("POST", "/__test__/storage/purge")).json()).toEqual({ purged: 1, dropped: 0 });
    const later = await h.signInAs("owner");
    expect(await platform.statObject(old.key)).toBeUndefined();
    expect(existsSync(running.pathOf(old.key))).toBe(false);
    expect(await platform.statObject(recent.key)).toEqual(expect.objectContaining({ size: 10 }));
    expect((await assets(later, true)).map((a) => a.fileName).sort()).toEqual(["Manual da marca Aurora.pdf", "recente.png"]);

    h.clock.now += 2 * DAY;
    expect((await h.call("POST", "/__test__/storage/purge")).json()).toEqual({ purged: 1, dropped: 0 });
    expect(await platform.statObject(recent.key)).toBeUndefined();
  });
});

describe("buying storage", () => {
  it("sends the buyer to the local payment page; confirming activates the plan and returns to the storage page", async () => {
    const owner = await h.tokenOf("owner");
    const buy = await h.call("POST", "/workspaces/ws-aurora/storage/plan", { token: owner, body: { gb: 200 }, headers: { origin: "http://localhost:4115" } });
    expect(buy.statusCode).toBe(200);
    const { checkoutUrl } = buy.json() as { checkoutUrl: string };
    expect(checkoutUrl).toMatch(/^http:\/\/localhost(:\d+)?\/storage\/checkout\/[A-Za-z0-9_-]{43}$/);
    const path = new URL(checkoutUrl).pathname;
    const overview = async () => ((await h.call("GET", "/workspaces/ws-aurora/storage", { token: owner })).json() as { usage: { maxLimitGb: number; subscription: unknown } }).usage;
    expect(await overview()).toMatchObject({ maxLimitGb: 5, subscription: { status: "PENDING", gb: 200, amountCents: 4990, pendingGb: 200 } });

    const page = await h.call("GET", path);
    expect(page.statusCode).toBe(200);
    expect(page.body).toContain("Confirmar");
    expect(page.body).toContain("Cancelar");
    expect(page.body).toContain("Estúdio Aurora");
    const form = (decision: string) => ({ rawBody: `decision=${decision}`, headers: { "content-type": "application/x-www-form-urlencoded" } });
    const confirmed = await h.call("POST", path, form("confirm"));
    expect(confirmed.statusCode).toBe(303);
    expect(confirmed.headers.location).toBe("http://localhost:4115/storage");
    expect(await overview()).toMatchObject({ maxLimitGb: 205, subscription: { status: "ACTIVE", gb: 200, amountCents: 4990, pendingGb: null } });
    // The secret works once.
    expect((await h.call("POST", path, form("confirm"))).statusCode).toBe(404);
    expect((await h.call("POST", "/workspaces/ws-aurora/storage/plan", { token: owner, body: { gb: 200 } })).statusCode).toBe(409);
  });

  it("cancelling leaves no subscription; unknown plans and servers without the stand-in are refused", async () => {
    const owner = await h.tokenOf("owner");
    const { checkoutUrl } = (await h.call("POST", "/workspaces/ws-aurora/storage/plan", { token: owner, body: { gb: 50 } })).json() as { checkoutUrl: string };
    const cancelled = await h.call("POST", new URL(checkoutUrl).pathname, { rawBody: "decision=cancel", headers: { "content-type": "application/x-www-form-urlencoded" } });
    expect(cancelled.statusCode).toBe(200);
    expect(cancelled.body).toContain("Pagamento cancelado.");
    expect(await h.count("storage_subscriptions")).toBe(0);
    expect((await h.call("POST", "/workspaces/ws-aurora/storage/plan", { token: owner, body: { gb: 7 } })).statusCode).toBe(400);
    expect((await h.call("GET", "/storage/checkout/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa")).statusCode).toBe(404);

    const plain = await makeHarness({ objectStore: platform });
    try {
      const token = await plain.tokenOf("owner");
      const refused = await plain.call("POST", "/workspaces/ws-aurora/storage/plan", { token, body: { gb: 50 } });
      expect(refused.statusCode).toBe(503);
      expect((await plain.call("GET", new URL(checkoutUrl).pathname)).statusCode).toBe(404);
    } finally {
      await plain.close();
    }
  });
});

it("limits how often one address may open payment pages", async () => {
  const limited = await makeHarness({ objectStore: platform, paymentStandIn: true, rateLimits: { storageCheckout: { max: 1, windowMs: 3600_000 } } });
  try {
    const path = `/storage/checkout/${"a".repeat(43)}`;
    expect((await limited.call("GET", path)).statusCode).toBe(404);
    const refused = await limited.call("GET", path);
    expect(refused.statusCode).toBe(429);
    expect((refused.json() as { message: string }).message).toMatch(/^Muitas tentativas\./);
  } finally {
    await limited.close();
  }
});

describe("the workspace's own bucket", () => {
  it("is refused on a local address when the server serves other machines", async () => {
    const open = await makeHarness({ objectStore: platform, secretsKey: randomBytes(32) });
    try {
      const token = await open.tokenOf("owner");
      const body = { endpoint: "http://127.0.0.1:9000", region: "us-east-1", bucket: "agencia", accessKeyId: "AK", secretAccessKey: "segredo" };
      const refused = await open.call("PUT", "/workspaces/ws-aurora/storage/bucket", { token, body });
      expect(refused.statusCode).toBe(400);
      expect(refused.json()).toEqual({ message: "O endereço do bucket deve usar https://." });
      expect(await open.count("storage_buckets")).toBe(0);
    } finally {
      await open.close();
    }
  });

  it("switches presigning to that bucket and never answers or stores its secret in clear", async () => {
    const own = await start({ dataDir: join(root, `own-${randomBytes(4).toString("hex")}`), bucket: "agencia-aurora" });
    try {
      const owner = await h.tokenOf("owner");
      const settings = { ...own.settings, publicBaseUrl: "" };
      const saved = await h.call("PUT", "/workspaces/ws-aurora/storage/bucket", { token: owner, body: settings });
      expect(saved.statusCode, saved.body).toBe(200);

      const overview = await h.call("GET", "/workspaces/ws-aurora/storage", { token: owner });
      expect((overview.json() as { config: unknown }).config).toEqual({ providerType: "BYOC", byocActive: true, byocBucket: "agencia-aurora" });
      const shown = await h.call("GET", "/workspaces/ws-aurora/storage/bucket", { token: owner });
      for (const answer of [overview, shown]) expect(answer.body).not.toContain(settings.secretAccessKey);
      const row = await h.server.ctx.db.selectFrom("storage_buckets").selectAll().executeTakeFirstOrThrow();
      expect(row.secret_sealed).not.toContain(settings.secretAccessKey);

      // No volume limit on the agency's own bucket.
      const big = await upload(owner, "bruto.mov", new Uint8Array(12 * MB), "video/mp4");
      expect(big.uploadUrl.startsWith(`${own.endpoint}/agencia-aurora/`)).toBe(true);
      expect(existsSync(own.pathOf(big.key))).toBe(true);
      expect(existsSync(running.pathOf(big.key))).toBe(false);
      const get = await h.call("POST", "/workspaces/ws-aurora/storage/presign-get", { token: owner, body: { key: big.key } });
      expect((get.json() as { url: string }).url.startsWith(own.endpoint)).toBe(true);
    } finally {
      await own.stop();
    }
  });
});
