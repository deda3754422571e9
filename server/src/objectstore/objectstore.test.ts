import { existsSync, mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, relative } from "node:path";
import { Hash } from "@smithy/hash-node";
import { HttpRequest } from "@smithy/protocol-http";
import { SignatureV4 } from "@smithy/signature-v4";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { ObjectStore, makeObjectKey, start, type RunningStore } from "./index.ts";

let root: string;
let dataDir: string;
let running: RunningStore;
let store: ObjectStore;
let clockOffsetMs = 0;

beforeAll(async () => {
  root = mkdtempSync(join(tmpdir(), "talvora-objects-"));
  dataDir = join(root, "data");
  running = await start({ dataDir, now: () => new Date(Date.now() + clockOffsetMs) });
  store = new ObjectStore(running.settings);
});

afterAll(async () => {
  store.close();
  await running.stop();
  rmSync(root, { recursive: true, force: true });
});

const UI_ORIGIN = "talvora-ui://host.localhost";

function errorCode(body: string): string | undefined {
  return /<Code>([^<]+)<\/Code>/.exec(body)?.[1];
}

async function upload(key: string, bytes: Uint8Array, type = "image/png") {
  const presigned = await store.presignPut(key, { contentType: type, sizeBytes: bytes.length, expiresInMinutes: 5 });
  return fetch(presigned.uploadUrl, { method: presigned.method, headers: presigned.headers, body: bytes });
}

describe("embedded object store", () => {
  it("takes a presigned PUT and gives the same bytes back through a presigned GET", async () => {
    const key = makeObjectKey("ws1", "Relatório final.png");
    const bytes = new Uint8Array([137, 80, 78, 71, 0, 1, 2, 3]);
    const put = await upload(key, bytes);
    expect(put.status).toBe(200);
    expect(put.headers.get("etag")).toMatch(/^"[0-9a-f]{32}"$/);

    const get = await fetch(await store.presignGet(key, { expiresInMinutes: 5 }));
    expect(get.status).toBe(200);
    expect(get.headers.get("content-type")).toBe("image/png");
    expect(new Uint8Array(await get.arrayBuffer())).toEqual(bytes);
    expect(await store.readObject(key)).toEqual(Buffer.from(bytes));

    const ranged = await fetch(await store.presignGet(key, { expiresInMinutes: 5 }), { headers: { Range: "bytes=2-4" } });
    expect(ranged.status).toBe(206);
    expect(new Uint8Array(await ranged.arrayBuffer())).toEqual(bytes.slice(2, 5));

    const download = await fetch(await store.presignGet(key, { expiresInMinutes: 5, downloadName: "relatório.png" }));
    expect(download.headers.get("content-disposition")).toBe(`attachment; filename="relatorio.png"; filename*=UTF-8''relat%C3%B3rio.png`);
  });

  it("presigns uploads under the workspace's own keys and downloads only of that workspace's keys", async () => {
    const upload = await store.presignUploadFor("ws1", { filename: "../../Foto Perfil.PNG", contentType: "image/png", sizeBytes: 2 });
    expect(upload.key).toMatch(/^ws\/ws1\/[0-9a-f]{32}\/Foto-Perfil\.PNG$/);
    expect(upload.uploadUrl).toContain("X-Amz-Expires=900");
    expect((await fetch(upload.uploadUrl, { method: "PUT", headers: upload.headers, body: new Uint8Array(2) })).status).toBe(200);
    expect(await store.presignGetFor("ws2", upload.key)).toBeUndefined();
    const url = await store.presignGetFor("ws1", upload.key);
    expect(url).toContain("X-Amz-Expires=600");
    expect((await fetch(url!)).status).toBe(200);
  });

  it("writes, reads and deletes objects for the server itself with header-signed requests", async () => {
    const key = makeObjectKey("ws1", "art.txt");
    await store.putObject(key, Buffer.from("task art"), "text/plain");
    expect((await store.readObject(key))?.toString()).toBe("task art");
    await store.deleteObjects([key, makeObjectKey("ws1", "never-there.txt")]);
    expect(await store.readObject(key)).toBeUndefined();
    const get = await fetch(await store.presignGet(key, { expiresInMinutes: 1 }));
    expect(get.status).toBe(404);
    expect(errorCode(await get.text())).toBe("NoSuchKey");
  });

  it("answers the UI's CORS preflight and marks its answers, and refuses other origins", async () => {
    const key = makeObjectKey("ws1", "cors.png");
    const presigned = await store.presignPut(key, { contentType: "image/png", sizeBytes: 3, expiresInMinutes: 5 });
    for (const origin of [UI_ORIGIN, "http://localhost:1420", "http://127.0.0.1:5173"]) {
      const preflight = await fetch(presigned.uploadUrl, {
        method: "OPTIONS",
        headers: { Origin: origin, "Access-Control-Request-Method": "PUT", "Access-Control-Request-Headers": "content-type" },
      });
      expect(preflight.status).toBe(200);
      expect(preflight.headers.get("access-control-allow-origin")).toBe(origin);
      expect(preflight.headers.get("access-control-allow-methods")).toContain("PUT");
      expect(preflight.headers.get("access-control-allow-headers")).toBe("content-type");
    }
    const foreign = await fetch(presigned.uploadUrl, {
      method: "OPTIONS",
      headers: { Origin: "https://evil.example", "Access-Control-Request-Method": "PUT" },
    });
    expect(foreign.status).toBe(403);
    expect(foreign.headers.get("access-control-allow-origin")).toBeNull();
    const deleteAsked = await fetch(presigned.uploadUrl, { method: "OPTIONS", headers: { Origin: UI_ORIGIN, "Access-Control-Request-Method": "DELETE" } });
    expect(deleteAsked.status).toBe(403);

    const put = await fetch(presigned.uploadUrl, { method: "PUT", headers: { ...presigned.headers, Origin: UI_ORIGIN }, body: new Uint8Array([1, 2, 3]) });
    expect(put.status).toBe(200);
    expect(put.headers.get("access-control-allow-origin")).toBe(UI_ORIGIN);
    // Refusals carry the header too, so a page can read the bucket's reason.
    const refused = await fetch(`${running.endpoint}/talvora/${key}`, { headers: { Origin: UI_ORIGIN } });
    expect(refused.status).toBe(403);
    expect(refused.headers.get("access-control-allow-origin")).toBe(UI_ORIGIN);
  });
});

describe("embedded object store refuses requests that are not properly signed", () => {
  const key = makeObjectKey("ws1", "secret.png");
  const bytes = new Uint8Array([9, 9, 9, 9]);
  beforeAll(async () => {
    expect((await upload(key, bytes)).status).toBe(200);
  });

  const withSecret = (secretAccessKey: string) => new ObjectStore({ ...running.settings, secretAccessKey });
  const withKeyId = (accessKeyId: string) => new ObjectStore({ ...running.settings, accessKeyId });
  const signatureFlipped = (url: string) => url.replace(/(X-Amz-Signature=[0-9a-f]{63})([0-9a-f])/, (_m, head: string, d: string) => head + (d === "0" ? "1" : "0"));

  it.each([
    ["no signature at all", "AccessDenied", async () => fetch(`${running.endpoint}/talvora/${key}`)],
    ["a tampered signature", "SignatureDoesNotMatch", async () => fetch(signatureFlipped(await store.presignGet(key, { expiresInMinutes: 5 })))],
    [
      "an address signed for another key",
      "SignatureDoesNotMatch",
      async () => fetch((await store.presignGet(makeObjectKey("ws2", "x.png"), { expiresInMinutes: 5 })).replace(/\/ws\/ws2\/[0-9a-f]{32}\/x\.png/, "/" + key)),
    ],
    [
      "an extended expiry",
      "SignatureDoesNotMatch",
      async () => fetch((await store.presignGet(key, { expiresInMinutes: 1 })).replace("X-Amz-Expires=60", "X-Amz-Expires=604800")),
    ],
    ["a wrong secret", "SignatureDoesNotMatch", async () => fetch(await withSecret("not-the-secret").presignGet(key, { expiresInMinutes: 5 }))],
    ["an unknown access key", "InvalidAccessKeyId", async () => fetch(await withKeyId("AKIAUNKNOWN0000000").presignGet(key, { expiresInMinutes: 5 }))],
  ])("a GET with %s gets 403 %s", async (_name, code, send) => {
    const response = await send();
    expect(response.status).toBe(403);
    expect(errorCode(await response.text())).toBe(code);
  });

  it("refuses an upload whose content type or length differs from what was presigned", async () => {
    const other = makeObjectKey("ws1", "bound.png");
    const presigned = await store.presignPut(other, { contentType: "image/png", sizeBytes: 4, expiresInMinutes: 5 });
    const asHtml = await fetch(presigned.uploadUrl, { method: "PUT", headers: { "Content-Type": "text/html" }, body: bytes });
    expect([asHtml.status, errorCode(await asHtml.text())]).toEqual([403, "SignatureDoesNotMatch"]);
    const longer = await fetch(presigned.uploadUrl, { method: "PUT", headers: presigned.headers, body: new Uint8Array(400) });
    expect([longer.status, errorCode(await longer.text())]).toEqual([403, "SignatureDoesNotMatch"]);
    expect(await store.readObject(other)).toBeUndefined();
  });

  it("refuses an expired presigned address", async () => {
    const url = await store.presignGet(key, { expiresInMinutes: 1 });
    expect((await fetch(url)).status).toBe(200);
    clockOffsetMs = 61_000;
    try {
      const response = await fetch(url);
      expect(response.status).toBe(403);
      const body = await response.text();
      expect(errorCode(body)).toBe("AccessDenied");
      expect(body).toContain("Request has expired");
    } finally {
      clockOffsetMs = 0;
    }
  });

  it("refuses the SDK's header-signed requests made with a wrong secret, leaving the object alone", async () => {
    const intruder = withSecret("not-the-secret");
    await expect(intruder.deleteObjects([key])).rejects.toMatchObject({ name: "SignatureDoesNotMatch", $metadata: { httpStatusCode: 403 } });
    await expect(intruder.putObject(key, Buffer.from("overwritten"), "text/plain")).rejects.toMatchObject({ name: "SignatureDoesNotMatch" });
    expect(await store.readObject(key)).toEqual(Buffer.from(bytes));
    intruder.close();
  });
});

describe("embedded object store checks header-signed requests against their body and clock", () => {
  /** A PUT signed by the store's own key for `signedBody`, at `signingDate`. */
  async function signedPut(key: string, signedBody: string, signingDate = new Date()) {
    const { hostname, port } = new URL(running.endpoint);
    const signer = new SignatureV4({
      credentials: { accessKeyId: running.settings.accessKeyId, secretAccessKey: running.settings.secretAccessKey },
      region: running.settings.region,
      service: "s3",
      sha256: Hash.bind(null, "sha256"),
      uriEscapePath: false,
    });
    const digest = new Hash("sha256");
    digest.update(signedBody);
    const payloadHash = Buffer.from(await digest.digest()).toString("hex");
    const request = new HttpRequest({
      method: "PUT",
      protocol: "http:",
      hostname,
      port: Number(port),
      path: `/talvora/${key}`,
      headers: { host: `${hostname}:${port}`, "x-amz-content-sha256": payloadHash, "content-type": "text/plain" },
    });
    return (await signer.sign(request, { signingDate })).headers as Record<string, string>;
  }

  it("takes a correctly signed body, and refuses a different body under the same signature", async () => {
    const key = makeObjectKey("ws1", "signed.txt");
    const headers = await signedPut(key, "the signed body");
    const honest = await fetch(`${running.endpoint}/talvora/${key}`, { method: "PUT", headers, body: "the signed body" });
    expect(honest.status).toBe(200);
    const swapped = await fetch(`${running.endpoint}/talvora/${key}`, { method: "PUT", headers, body: "another body!!!" });
    expect([swapped.status, errorCode(await swapped.text())]).toEqual([400, "XAmzContentSHA256Mismatch"]);
    expect((await store.readObject(key))?.toString()).toBe("the signed body");
  });

  it("refuses a signed request from more than 15 minutes ago", async () => {
    const key = makeObjectKey("ws1", "old.txt");
    const headers = await signedPut(key, "old", new Date(Date.now() - 16 * 60_000));
    const response = await fetch(`${running.endpoint}/talvora/${key}`, { method: "PUT", headers, body: "old" });
    expect([response.status, errorCode(await response.text())]).toEqual([403, "RequestTimeTooSkewed"]);
  });
});

describe("embedded object store keeps every key inside the bucket folder", () => {
  it.each(["../../escape.txt", "a/../../../../escape.txt", "/etc/escape.txt", "..\\..\\escape.txt", "%2e%2e/escape.txt"])("%s", async (key) => {
    await store.putObject(key, Buffer.from("contained"), "text/plain");
    expect((await store.readObject(key))?.toString()).toBe("contained");
    const where = relative(join(dataDir, "talvora"), running.pathOf(key));
    expect(where.startsWith("..")).toBe(false);
    expect(readdirSync(root)).toEqual(["data"]);
    expect(existsSync(join(dataDir, "escape.txt"))).toBe(false);
    await store.deleteObjects([key]);
  });
});
