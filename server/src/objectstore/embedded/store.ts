import { createHash, randomBytes } from "node:crypto";
import { createServer, type IncomingMessage, type Server, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";
import { join } from "node:path";
import { safeContentType } from "../client.ts";
import { EMBEDDED_BUCKET, EMBEDDED_REGION, embeddedSettings, type ObjectStoreSettings } from "../settings.ts";
import { BucketFiles, PayloadMismatch, TooLarge, type ObjectMeta } from "./files.ts";
import { answerPreflight, applyCors, isUiOrigin, sendError } from "./http.ts";
import { verifyRequest, type AccessKey } from "./verify.ts";

export interface EmbeddedStoreOptions {
  /** Folder for the bucket's files (created when missing). */
  dataDir: string;
  /** A loopback address; the store never listens on other interfaces. Default 127.0.0.1. */
  host?: string;
  /** 0 (the default) picks a free port. */
  port?: number;
  bucket?: string;
  /** The access key; a random one per start when absent, so no key is built in or written down. */
  credentials?: AccessKey;
  /** Which page origins may use the bucket from a browser. Default: the UI's origins. */
  allowedOrigin?: (origin: string) => boolean;
  maxObjectBytes?: number;
  now?: () => Date;
}

export interface RunningStore {
  endpoint: string;
  settings: ObjectStoreSettings;
  /** Where a key's bytes are kept on disk (for tests and diagnostics). */
  pathOf(key: string): string;
  stop(): Promise<void>;
}

const LOOPBACK = new Set(["127.0.0.1", "::1", "localhost"]);
const MAX_KEY_BYTES = 1024;
const MAX_EMPTY_BODY_BYTES = 1024 * 1024;
const DEFAULT_MAX_OBJECT_BYTES = 5 * 1024 ** 3;
// Query names an object request may carry: the signature's, the SDK's operation tag and the answer overrides.
const OBJECT_QUERY = /^(x-amz-[a-z0-9-]+|x-id|response-content-type|response-content-disposition|response-cache-control)$/i;

function randomKey(): AccessKey {
  return {
    accessKeyId: "TLV" + randomBytes(9).toString("hex").toUpperCase().slice(0, 17),
    secretAccessKey: randomBytes(30).toString("base64url"),
  };
}

interface Target {
  bucket: string;
  key: string;
  query: URLSearchParams;
}

function targetOf(url: string): Target | undefined {
  const q = url.indexOf("?");
  const rawPath = q < 0 ? url : url.slice(0, q);
  if (!rawPath.startsWith("/")) return undefined;
  const slash = rawPath.indexOf("/", 1);
  try {
    const bucket = decodeURIComponent(slash < 0 ? rawPath.slice(1) : rawPath.slice(1, slash));
    const key = slash < 0 ? "" : decodeURIComponent(rawPath.slice(slash + 1));
    return { bucket, key, query: new URLSearchParams(q < 0 ? "" : url.slice(q + 1)) };
  } catch {
    return undefined;
  }
}

/** One byte range of a `Range` header, or "invalid" when it cannot be served. */
export function parseRange(header: string | undefined, size: number): { start: number; end: number } | "invalid" | undefined {
  if (header === undefined) return undefined;
  const m = /^bytes=(\d*)-(\d*)$/.exec(header.trim());
  if (!m || (m[1] === "" && m[2] === "")) return undefined; // S3 ignores what it cannot parse
  if (m[1] === "") {
    const suffix = Number(m[2]);
    if (suffix === 0 || size === 0) return "invalid";
    return { start: Math.max(0, size - suffix), end: size - 1 };
  }
  const start = Number(m[1]);
  const end = m[2] === "" ? size - 1 : Math.min(Number(m[2]), size - 1);
  if (start >= size || end < start) return "invalid";
  return { start, end };
}

async function drain(req: IncomingMessage): Promise<Buffer | undefined> {
  const chunks: Buffer[] = [];
  let size = 0;
  for await (const chunk of req as AsyncIterable<Buffer>) {
    size += chunk.length;
    if (size > MAX_EMPTY_BODY_BYTES) return undefined;
    chunks.push(chunk);
  }
  return Buffer.concat(chunks);
}

/**
 * Starts the embedded S3-compatible store on loopback: a signature check in
 * front of every request, then PUT, GET, HEAD and DELETE of objects in one
 * bucket, with CORS for the UI's origins.
 */
export async function startEmbeddedStore(options: EmbeddedStoreOptions): Promise<RunningStore> {
  const requested = options.host ?? "127.0.0.1";
  if (!LOOPBACK.has(requested)) throw new Error(`object store: refusing to listen on ${requested}; the embedded store is for this machine only`);
  // "localhost" may resolve to either family; the address in presigned URLs must be the one listened on.
  const host = requested === "localhost" ? "127.0.0.1" : requested;
  const bucket = options.bucket ?? EMBEDDED_BUCKET;
  const keys = [options.credentials ?? randomKey()];
  const allowed = options.allowedOrigin ?? isUiOrigin;
  const maxObjectBytes = options.maxObjectBytes ?? DEFAULT_MAX_OBJECT_BYTES;
  const now = options.now ?? (() => new Date());
  const files = new BucketFiles(join(options.dataDir, bucket));
  await files.init();

  async function handle(req: IncomingMessage, res: ServerResponse): Promise<void> {
    const requestId = randomBytes(8).toString("hex").toUpperCase();
    res.setHeader("x-amz-request-id", requestId);
    const url = req.url ?? "/";
    const method = req.method ?? "GET";
    const fail = (status: number, code: string, message: string) => sendError(res, status, code, message, url.split("?")[0]!, requestId, method !== "HEAD");
    const origin = typeof req.headers.origin === "string" ? req.headers.origin : undefined;
    const originAllowed = applyCors(res, origin, allowed);

    if (method === "OPTIONS") {
      const wanted = req.headers["access-control-request-method"];
      const headers = req.headers["access-control-request-headers"];
      return answerPreflight(res, originAllowed, typeof wanted === "string" ? wanted : undefined, typeof headers === "string" ? headers : undefined, requestId);
    }

    const q = url.indexOf("?");
    const verdict = await verifyRequest(
      { method, rawPath: q < 0 ? url : url.slice(0, q), rawQuery: q < 0 ? "" : url.slice(q + 1), headers: req.headers },
      keys,
      EMBEDDED_REGION,
      now(),
    );
    if (!verdict.ok) return fail(verdict.status, verdict.code, verdict.message);

    const target = targetOf(url);
    if (!target) return fail(400, "InvalidURI", "Couldn't parse the specified URI.");
    if (target.bucket !== bucket) return fail(404, "NoSuchBucket", "The specified bucket does not exist");
    if (target.key === "") return fail(501, "NotImplemented", "Bucket operations are not available on this store.");
    if (Buffer.byteLength(target.key) > MAX_KEY_BYTES) return fail(400, "KeyTooLongError", "Your key is too long");
    for (const name of target.query.keys()) {
      if (!OBJECT_QUERY.test(name)) return fail(501, "NotImplemented", `The ${name} operation is not available on this store.`);
    }

    if (method === "PUT") return put(req, target, verdict.payloadHash, fail, res);
    if (method !== "GET" && method !== "HEAD" && method !== "DELETE") {
      return fail(405, "MethodNotAllowed", "The specified method is not allowed against this resource.");
    }
    const body = await drain(req);
    if (!body) return fail(400, "MaxMessageLengthExceeded", "Your request was too big.");
    if (verdict.payloadHash !== "UNSIGNED-PAYLOAD" && createHash("sha256").update(body).digest("hex") !== verdict.payloadHash) {
      return fail(400, "XAmzContentSHA256Mismatch", "The provided 'x-amz-content-sha256' header does not match what was computed.");
    }
    if (method === "DELETE") {
      await files.delete(target.key);
      res.statusCode = 204;
      return void res.end();
    }
    const meta = await files.meta(target.key);
    if (!meta) return fail(404, "NoSuchKey", "The specified key does not exist.");
    return get(req, res, target, meta, method === "HEAD", fail);
  }

  async function put(req: IncomingMessage, target: Target, payloadHash: string, fail: (s: number, c: string, m: string) => void, res: ServerResponse): Promise<void> {
    if (req.headers["x-amz-copy-source"] !== undefined) return fail(501, "NotImplemented", "Copying is not available on this store.");
    const lengthText = req.headers["content-length"];
    if (lengthText === undefined || !/^\d+$/.test(lengthText)) return fail(411, "MissingContentLength", "You must provide the Content-Length HTTP header.");
    const length = Number(lengthText);
    if (length > maxObjectBytes) return fail(400, "EntityTooLarge", "Your proposed upload exceeds the maximum allowed object size.");
    try {
      const meta = await files.put(target.key, req, { contentType: safeContentType(req.headers["content-type"]), length, payloadHash });
      res.statusCode = 200;
      res.setHeader("ETag", meta.etag);
      res.setHeader("Content-Length", 0);
      res.end();
    } catch (error) {
      if (error instanceof PayloadMismatch || error instanceof TooLarge) {
        return fail(400, payloadHash === "UNSIGNED-PAYLOAD" ? "IncompleteBody" : "XAmzContentSHA256Mismatch", error.message);
      }
      throw error;
    }
  }

  function get(req: IncomingMessage, res: ServerResponse, target: Target, meta: ObjectMeta, head: boolean, fail: (s: number, c: string, m: string) => void): void {
    const range = parseRange(typeof req.headers.range === "string" ? req.headers.range : undefined, meta.size);
    if (range === "invalid") {
      res.setHeader("Content-Range", `bytes */${meta.size}`);
      return fail(416, "InvalidRange", "The requested range is not satisfiable");
    }
    const overrideType = target.query.get("response-content-type");
    res.setHeader("Content-Type", overrideType ? safeContentType(overrideType) : meta.contentType);
    const disposition = target.query.get("response-content-disposition");
    if (disposition && !/[\r\n]/.test(disposition)) res.setHeader("Content-Disposition", disposition);
    const cacheControl = target.query.get("response-cache-control");
    if (cacheControl && !/[\r\n]/.test(cacheControl)) res.setHeader("Cache-Control", cacheControl);
    res.setHeader("ETag", meta.etag);
    res.setHeader("Last-Modified", meta.lastModified);
    res.setHeader("Accept-Ranges", "bytes");
    // The bucket's origin is not the UI's, but a stored page must still never run as one.
    res.setHeader("X-Content-Type-Options", "nosniff");
    if (range) {
      res.statusCode = 206;
      res.setHeader("Content-Range", `bytes ${range.start}-${range.end}/${meta.size}`);
      res.setHeader("Content-Length", range.end - range.start + 1);
    } else {
      res.statusCode = 200;
      res.setHeader("Content-Length", meta.size);
    }
    if (head || meta.size === 0) return void res.end();
    const stream = files.read(target.key, range);
    stream.on("error", () => res.destroy());
    stream.pipe(res);
  }

  const server: Server = createServer((req, res) => {
    handle(req, res).catch(() => {
      if (res.headersSent) return void res.destroy();
      sendError(res, 500, "InternalError", "We encountered an internal error. Please try again.", "", "");
    });
  });
  await new Promise<void>((resolve, reject) => {
    server.once("error", reject);
    server.listen(options.port ?? 0, host, () => resolve());
  });
  const { port } = server.address() as AddressInfo;
  const endpoint = `http://${host === "::1" ? "[::1]" : host}:${port}`;
  return {
    endpoint,
    settings: embeddedSettings(endpoint, keys[0]!, bucket),
    pathOf: (key) => files.pathOf(key),
    stop: () =>
      new Promise<void>((resolve) => {
        server.close(() => resolve());
        server.closeAllConnections();
      }),
  };
}
