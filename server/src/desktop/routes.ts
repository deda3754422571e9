import { createReadStream } from "node:fs";
import { readFile, stat } from "node:fs/promises";
import { join } from "node:path";
import Type from "typebox";
import type { ServerContext } from "../context.ts";
import type { App } from "../http/app.ts";
import { notFound } from "../http/errors.ts";

const NameParams = Type.Object({ name: Type.String({ minLength: 1, maxLength: 200 }) });

export const MANIFEST_FILE = "update.json";

// A plain file name: no separators, no "..", nothing hidden.
const FILE_NAME = /^[A-Za-z0-9][A-Za-z0-9._-]{0,127}$/;

function isMissing(error: unknown): boolean {
  const code = (error as NodeJS.ErrnoException | undefined)?.code;
  return code === "ENOENT" || code === "ENOTDIR" || code === "EISDIR";
}

/**
 * The update manifest and its installers, served as they are from the folder
 * `ctx.updatesDir` (read on every request, so a test can sign and place its own
 * files while the server runs; unset: never an update). Public (see PUBLIC_ROUTES).
 */
export function routes(app: App, ctx: ServerContext): void {
  app.get("/desktop/update.json", async (_request, reply) => {
    const dir = ctx.updatesDir;
    if (!dir) return reply.status(204).send();
    let manifest: string;
    try {
      manifest = await readFile(join(dir, MANIFEST_FILE), "utf8");
    } catch (error) {
      if (isMissing(error)) return reply.status(204).send();
      throw error;
    }
    // Sent byte for byte: a test may place a broken manifest on purpose.
    return reply.header("content-type", "application/json").header("cache-control", "no-store").send(manifest);
  });

  app.get("/desktop/downloads/:name", { schema: { params: NameParams } }, async (request, reply) => {
    const { name } = request.params;
    const dir = ctx.updatesDir;
    if (!dir || !FILE_NAME.test(name)) throw notFound();
    const path = join(dir, name);
    let size: number;
    try {
      const info = await stat(path);
      if (!info.isFile()) throw notFound();
      size = info.size;
    } catch (error) {
      if (isMissing(error)) throw notFound();
      throw error;
    }
    return reply
      .header("content-type", "application/octet-stream")
      .header("content-length", String(size))
      .header("cache-control", "no-store")
      .send(createReadStream(path));
  });
}
