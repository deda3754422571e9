import type { ServerResponse } from "node:http";

// S3's answers as the SDK and browsers expect them: XML error documents with
// a code, and the CORS headers a bucket's rules give allowed origins.

const XML_ESCAPES: Record<string, string> = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&apos;" };

function escapeXml(text: string): string {
  return text.replace(/[&<>"']/g, (ch) => XML_ESCAPES[ch]!);
}

/** S3's error document: `<Error><Code>…</Code><Message>…</Message>…</Error>`. */
export function errorDocument(code: string, message: string, resource: string, requestId: string): string {
  const fields = { Code: code, Message: message, Resource: resource, RequestId: requestId };
  const body = Object.entries(fields)
    .map(([name, value]) => `<${name}>${escapeXml(value)}</${name}>`)
    .join("");
  return `<?xml version="1.0" encoding="UTF-8"?>\n<Error>${body}</Error>`;
}

export function sendError(res: ServerResponse, status: number, code: string, message: string, resource: string, requestId: string, withBody = true): void {
  const body = errorDocument(code, message, resource, requestId);
  res.statusCode = status;
  res.setHeader("Content-Type", "application/xml");
  res.setHeader("Content-Length", withBody ? Buffer.byteLength(body) : 0);
  res.end(withBody ? body : undefined);
}

const DESKTOP_ORIGIN = "talvora-ui://host.localhost";
const LOCAL_DEV_ORIGIN = /^http:\/\/(localhost|127\.0\.0\.1)(:\d{1,5})?$/;

/** The UI's origins: the desktop host's private origin and local development pages. */
export function isUiOrigin(origin: string): boolean {
  return origin === DESKTOP_ORIGIN || LOCAL_DEV_ORIGIN.test(origin);
}

export const CORS_METHODS = ["GET", "PUT", "HEAD"];
const EXPOSED_HEADERS = "ETag, Content-Length, Content-Type, Content-Range, x-amz-request-id";
// Names a browser may ask to send; signing headers included so SDKs in pages work too.
const HEADER_NAME = /^[A-Za-z0-9-]{1,64}$/;

/** Adds the answer's CORS headers when the origin is allowed; true when it was. */
export function applyCors(res: ServerResponse, origin: string | undefined, allowed: (origin: string) => boolean): boolean {
  res.setHeader("Vary", "Origin, Access-Control-Request-Headers, Access-Control-Request-Method");
  if (origin === undefined || !allowed(origin)) return false;
  res.setHeader("Access-Control-Allow-Origin", origin);
  res.setHeader("Access-Control-Expose-Headers", EXPOSED_HEADERS);
  return true;
}

/** Answers a preflight: 200 with permissions for an allowed origin and method, else S3's 403. */
export function answerPreflight(res: ServerResponse, originAllowed: boolean, method: string | undefined, requestedHeaders: string | undefined, requestId: string): void {
  const names = (requestedHeaders ?? "").split(",").map((h) => h.trim()).filter(Boolean);
  if (!originAllowed || method === undefined || !CORS_METHODS.includes(method) || !names.every((n) => HEADER_NAME.test(n))) {
    sendError(res, 403, "AccessForbidden", "CORSResponse: This CORS request is not allowed: the origin, method or headers are not permitted by the bucket's CORS rules.", "", requestId);
    return;
  }
  res.statusCode = 200;
  res.setHeader("Access-Control-Allow-Methods", CORS_METHODS.join(", "));
  if (names.length) res.setHeader("Access-Control-Allow-Headers", names.join(", "));
  res.setHeader("Access-Control-Max-Age", "3000");
  res.setHeader("Content-Length", 0);
  res.end();
}
