import { timingSafeEqual } from "node:crypto";
import type { IncomingHttpHeaders } from "node:http";
import { Hash } from "@smithy/hash-node";
import { HttpRequest } from "@smithy/protocol-http";
import { SignatureV4 } from "@smithy/signature-v4";

// Every request to the embedded store must carry an AWS Signature Version 4,
// in the Authorization header or in the query (a presigned address). The
// signature is recomputed with the SDK's own signer from what arrived; this
// module only takes the request apart and compares.

export interface AccessKey {
  accessKeyId: string;
  secretAccessKey: string;
}

export interface SignedRequest {
  method: string;
  /** The path exactly as sent, still percent-encoded (S3 signs it that way). */
  rawPath: string;
  /** The query text after "?", still percent-encoded; "" when none. */
  rawQuery: string;
  headers: IncomingHttpHeaders;
}

export type Refusal = { ok: false; status: number; code: string; message: string };
/** `payloadHash` is what the body must hash to: "UNSIGNED-PAYLOAD" or 64 hex digits. */
export type Verdict = { ok: true; payloadHash: string } | Refusal;

const ALGORITHM = "AWS4-HMAC-SHA256";
const UNSIGNED_PAYLOAD = "UNSIGNED-PAYLOAD";
const HEX_HASH = /^[0-9a-f]{64}$/;
const AMZ_DATE = /^(\d{4})(\d{2})(\d{2})T(\d{2})(\d{2})(\d{2})Z$/;
// How far a header-signed request's clock may be from ours (S3's own margin).
const MAX_SKEW_MS = 15 * 60 * 1000;
const MAX_PRESIGNED_SECONDS = 7 * 24 * 3600;

const refuse = (status: number, code: string, message: string): Refusal => ({ ok: false, status, code, message });
const accessDenied = (message = "Access Denied") => refuse(403, "AccessDenied", message);
const mismatch = () =>
  refuse(403, "SignatureDoesNotMatch", "The request signature we calculated does not match the signature you provided. Check your key and signing method.");

function parseAmzDate(text: string | undefined): Date | undefined {
  const m = AMZ_DATE.exec(text ?? "");
  if (!m) return undefined;
  const date = new Date(Date.UTC(+m[1]!, +m[2]! - 1, +m[3]!, +m[4]!, +m[5]!, +m[6]!));
  return Number.isNaN(date.getTime()) ? undefined : date;
}

/** Query text to name → value(s), decoded once; "+" stays "+" (S3 signs %20 for spaces). */
export function parseQuery(rawQuery: string): Record<string, string | string[]> | undefined {
  const query: Record<string, string | string[]> = Object.create(null);
  if (rawQuery === "") return query;
  try {
    for (const pair of rawQuery.split("&")) {
      if (pair === "") continue;
      const eq = pair.indexOf("=");
      const name = decodeURIComponent(eq < 0 ? pair : pair.slice(0, eq));
      const value = eq < 0 ? "" : decodeURIComponent(pair.slice(eq + 1));
      const before = query[name];
      query[name] = before === undefined ? value : [...(Array.isArray(before) ? before : [before]), value];
    }
  } catch {
    return undefined;
  }
  return query;
}

function single(value: string | string[] | null | undefined): string | undefined {
  return typeof value === "string" ? value : undefined;
}

function headerText(headers: IncomingHttpHeaders, name: string): string | undefined {
  const value = headers[name];
  return Array.isArray(value) ? value.join(",") : value;
}

interface Scope {
  accessKeyId: string;
  shortDate: string;
  region: string;
  service: string;
}

function parseCredential(text: string | undefined): Scope | undefined {
  const parts = (text ?? "").split("/");
  if (parts.length !== 5 || parts[4] !== "aws4_request") return undefined;
  const [accessKeyId, shortDate, region, service] = parts as [string, string, string, string];
  return { accessKeyId, shortDate, region, service };
}

function sameText(a: string, b: string): boolean {
  const left = Buffer.from(a);
  const right = Buffer.from(b);
  return left.length === right.length && timingSafeEqual(left, right);
}

/** Only the headers the client says it signed, by lower-case name; undefined when one is missing. */
function signedHeadersOf(request: SignedRequest, names: string[]): Record<string, string> | undefined {
  const picked: Record<string, string> = {};
  for (const name of names) {
    const value = headerText(request.headers, name);
    if (value === undefined) return undefined;
    picked[name] = value;
  }
  return picked;
}

interface Context {
  keys: readonly AccessKey[];
  region: string;
  now: Date;
}

function checkScope(scope: Scope | undefined, amzDate: string, ctx: Context): { key: AccessKey } | Refusal {
  if (!scope || scope.service !== "s3" || scope.shortDate !== amzDate.slice(0, 8)) {
    return refuse(400, "AuthorizationHeaderMalformed", "The authorization credential is malformed.");
  }
  const key = ctx.keys.find((k) => k.accessKeyId === scope.accessKeyId);
  if (!key) return refuse(403, "InvalidAccessKeyId", "The AWS Access Key Id you provided does not exist in our records.");
  if (scope.region !== ctx.region) {
    return refuse(400, "AuthorizationHeaderMalformed", `The authorization header is malformed; the region '${scope.region}' is wrong; expecting '${ctx.region}'`);
  }
  return { key };
}

function signer(key: AccessKey, region: string): SignatureV4 {
  return new SignatureV4({
    credentials: { accessKeyId: key.accessKeyId, secretAccessKey: key.secretAccessKey },
    region,
    service: "s3",
    sha256: Hash.bind(null, "sha256"),
    // S3 signs the path as sent, without normalising or encoding it again.
    uriEscapePath: false,
  });
}

function baseRequest(request: SignedRequest, query: Record<string, string | string[]>, headers: Record<string, string>): HttpRequest {
  return new HttpRequest({ method: request.method, protocol: "http:", hostname: "localhost", path: request.rawPath, query, headers });
}

async function verifyHeaderForm(request: SignedRequest, authorization: string, ctx: Context): Promise<Verdict> {
  const m = /^AWS4-HMAC-SHA256 Credential=([^,\s]+),\s*SignedHeaders=([^,\s]+),\s*Signature=([0-9a-f]{64})$/.exec(authorization.trim());
  if (!m) return refuse(400, "AuthorizationHeaderMalformed", "The authorization header is malformed.");
  const [, credential, signedList, signature] = m as unknown as [string, string, string, string];
  const amzDate = headerText(request.headers, "x-amz-date") ?? "";
  const signingDate = parseAmzDate(amzDate);
  if (!signingDate) return accessDenied("AWS authentication requires a valid Date or x-amz-date header");
  const scoped = checkScope(parseCredential(credential), amzDate, ctx);
  if ("ok" in scoped) return scoped;
  const payloadHash = headerText(request.headers, "x-amz-content-sha256");
  if (payloadHash === undefined) return refuse(400, "InvalidRequest", "Missing required header for this request: x-amz-content-sha256");
  if (payloadHash !== UNSIGNED_PAYLOAD && !HEX_HASH.test(payloadHash)) {
    return refuse(501, "NotImplemented", "This store accepts only whole signed or unsigned payloads.");
  }
  const names = signedList.split(";");
  if (!names.includes("host") || !names.includes("x-amz-content-sha256")) return mismatch();
  const headers = signedHeadersOf(request, names);
  const query = parseQuery(request.rawQuery);
  if (!headers || !query) return mismatch();

  const signed = await signer(scoped.key, ctx.region).sign(baseRequest(request, query, headers), {
    signingDate,
    signableHeaders: new Set(names),
  });
  const expected = /SignedHeaders=([^,\s]+), Signature=([0-9a-f]{64})$/.exec(String(signed.headers["authorization"] ?? ""));
  if (!expected || expected[1] !== signedList || !sameText(expected[2]!, signature)) return mismatch();
  if (Math.abs(ctx.now.getTime() - signingDate.getTime()) > MAX_SKEW_MS) {
    return refuse(403, "RequestTimeTooSkewed", "The difference between the request time and the current time is too large.");
  }
  return { ok: true, payloadHash };
}

async function verifyQueryForm(request: SignedRequest, query: Record<string, string | string[]>, ctx: Context): Promise<Verdict> {
  const signature = single(query["X-Amz-Signature"]) ?? "";
  const amzDate = single(query["X-Amz-Date"]) ?? "";
  const expiresText = single(query["X-Amz-Expires"]) ?? "";
  const signedList = single(query["X-Amz-SignedHeaders"]) ?? "";
  if (single(query["X-Amz-Algorithm"]) !== ALGORITHM || !/^[0-9a-f]{64}$/.test(signature) || !/^\d{1,6}$/.test(expiresText) || signedList === "") {
    return refuse(400, "AuthorizationQueryParametersError", "Query-string authentication version 4 requires the X-Amz-Algorithm, X-Amz-Credential, X-Amz-Signature, X-Amz-Date, X-Amz-SignedHeaders, and X-Amz-Expires parameters.");
  }
  const signingDate = parseAmzDate(amzDate);
  const expiresIn = Number(expiresText);
  if (!signingDate || expiresIn < 1 || expiresIn > MAX_PRESIGNED_SECONDS) {
    return refuse(400, "AuthorizationQueryParametersError", "X-Amz-Date or X-Amz-Expires is invalid.");
  }
  const scoped = checkScope(parseCredential(single(query["X-Amz-Credential"])), amzDate, ctx);
  if ("ok" in scoped) return scoped;
  const names = signedList.split(";");
  if (!names.includes("host")) return mismatch();
  const headers = signedHeadersOf(request, names);
  if (!headers) return mismatch();

  // A presigned address covers any body. The SDK states that in the query
  // (X-Amz-Content-Sha256), which the signer reads back from a header.
  const rest: Record<string, string | string[]> = { ...query };
  delete rest["X-Amz-Signature"];
  const stated = single(rest["X-Amz-Content-Sha256"]);
  delete rest["X-Amz-Content-Sha256"];
  if (stated !== undefined && stated !== UNSIGNED_PAYLOAD) return refuse(501, "NotImplemented", "Presigned addresses must not sign the payload here.");
  // The signer hoists the header back into the query under the header's own
  // name, and query names are case-sensitive: use the name the query had.
  headers[stated === undefined ? "x-amz-content-sha256" : "X-Amz-Content-Sha256"] = UNSIGNED_PAYLOAD;
  const keepAsHeader = stated === undefined ? new Set(["x-amz-content-sha256"]) : new Set<string>();

  const presigned = await signer(scoped.key, ctx.region).presign(baseRequest(request, rest, headers), {
    signingDate,
    expiresIn,
    signableHeaders: new Set(names),
    // Without the query value the payload statement is implied, never signed.
    unhoistableHeaders: keepAsHeader,
    unsignableHeaders: keepAsHeader,
  });
  const expected = single(presigned.query?.["X-Amz-Signature"]) ?? "";
  if (single(presigned.query?.["X-Amz-SignedHeaders"]) !== signedList || !sameText(expected, signature)) return mismatch();
  const nowMs = ctx.now.getTime();
  if (nowMs > signingDate.getTime() + expiresIn * 1000) return accessDenied("Request has expired");
  if (signingDate.getTime() - nowMs > MAX_SKEW_MS) return accessDenied("Request is not valid yet");
  return { ok: true, payloadHash: UNSIGNED_PAYLOAD };
}

/**
 * Checks the request's V4 signature against the store's keys: unsigned,
 * tampered, wrong-key, wrong-region and expired requests are refused with
 * S3's error codes.
 */
export async function verifyRequest(request: SignedRequest, keys: readonly AccessKey[], region: string, now: Date = new Date()): Promise<Verdict> {
  const ctx: Context = { keys, region, now };
  const authorization = headerText(request.headers, "authorization");
  const query = parseQuery(request.rawQuery);
  if (!query) return refuse(400, "InvalidArgument", "The query string is not valid.");
  const inQuery = "X-Amz-Signature" in query || "X-Amz-Credential" in query;
  if (authorization !== undefined && inQuery) return refuse(400, "InvalidArgument", "Only one auth mechanism allowed.");
  if (authorization !== undefined) {
    if (!authorization.startsWith(ALGORITHM + " ")) return refuse(400, "InvalidArgument", "Unsupported Authorization Type");
    return verifyHeaderForm(request, authorization, ctx);
  }
  if (inQuery) return verifyQueryForm(request, query, ctx);
  return accessDenied();
}
