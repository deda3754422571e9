import type { App } from "./app.ts";
import { HttpError } from "./errors.ts";

/** Deepest nesting of objects and lists a body may have. */
export const MAX_JSON_DEPTH = 100;

const MALFORMED = "JSON malformado no corpo da requisição.";
const TOO_DEEP = `JSON aninhado demais no corpo da requisição (no máximo ${MAX_JSON_DEPTH} níveis).`;
const PROTO_KEY = 'O corpo da requisição não pode ter a chave "__proto__".';

/** The deepest nesting of the text, counted without parsing (strings skipped), stopping past `limit`. */
export function jsonDepth(source: string, limit: number): number {
  let depth = 0;
  let deepest = 0;
  let inString = false;
  for (let i = 0; i < source.length; i++) {
    const c = source.charCodeAt(i);
    if (inString) {
      if (c === 0x5c) i++; // backslash: skip the escaped character
      else if (c === 0x22) inString = false;
    } else if (c === 0x22) inString = true;
    else if (c === 0x7b || c === 0x5b) {
      depth++;
      if (depth > deepest) deepest = depth;
      if (deepest > limit) return deepest;
    } else if (c === 0x7d || c === 0x5d) depth--;
  }
  return deepest;
}

/**
 * Parses a JSON body keeping every key, "constructor" and "prototype" included
 * (documents carry arbitrary keys). Only "__proto__" is refused: it is the one
 * key that some object-merging code would turn into a prototype change.
 */
export function parseJsonBody(source: string): unknown {
  if (jsonDepth(source, MAX_JSON_DEPTH) > MAX_JSON_DEPTH) throw new HttpError(400, TOO_DEEP);
  let sawProto = false;
  let body: unknown;
  try {
    body = JSON.parse(source, (key, value: unknown) => {
      if (key === "__proto__") sawProto = true;
      return value;
    });
  } catch {
    throw new HttpError(400, MALFORMED);
  }
  if (sawProto) throw new HttpError(400, PROTO_KEY);
  return body;
}

/**
 * JSON bodies: the client sends "Content-Type: application/json" on every
 * request, bodiless ones included, so an empty body is simply no body.
 */
export function installJsonBodies(app: App): void {
  app.removeContentTypeParser("application/json");
  app.addContentTypeParser("application/json", { parseAs: "string" }, (_request, text, done) => {
    const source = typeof text === "string" ? text : text.toString("utf8");
    if (source.trim() === "") return done(null, undefined);
    try {
      done(null, parseJsonBody(source));
    } catch (error) {
      done(error as HttpError, undefined);
    }
  });
}
