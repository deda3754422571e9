import type { App } from "./app.ts";
import { HttpError } from "./errors.ts";

// Keys that would reach an object's prototype if a handler ever merged the body.
const FORBIDDEN_KEYS = new Set(["__proto__", "constructor", "prototype"]);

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
      const body: unknown = JSON.parse(source, (key, value: unknown) => (FORBIDDEN_KEYS.has(key) ? undefined : value));
      done(null, body);
    } catch {
      done(new HttpError(400, "JSON malformado no corpo da requisição."), undefined);
    }
  });
}
