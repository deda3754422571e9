import { createReadStream } from "node:fs";
import { readFile, stat } from "node:fs/promises";
import { join } from "node:path";
import type { FastifyInstance } from "fastify";
import { notFound } from "../http/errors.ts";

export interface DesktopUpdateOptions {
  /**
   * Folder holding "update.json" and the installers it points at (under
   * "/desktop/downloads/NAME"). Read on every request, so a test can sign and
   * place its own files while the server runs. Unset: never an update.
   */
  updatesDir: string | undefined;
}

export const MANIFEST_FILE = "update.json";
export const DOWNLOADS_PATH = "/desktop/downloads";

// A plain file name: no separators, no "..", nothing hidden.
const FILE_NAME = /^[A-Za-z0-9][A-Za-z0-9._-]{0,127}$/;

function isMissing(error: unknown): boolean {
  const code = (error as NodeJS.ErrnoException | undefined)?.code;
  return code === "ENOENT" || code === "ENOTDIR" || code === "EISDIR";
}

/** The update manifest and its installers, served from a folder as they are. */
export function registerDesktopRoutes(app: FastifyInstance, options: DesktopUpdateOptions): void {
  app.get("/desktop/update.json", async (_request, reply) => {
    const dir = options.updatesDir;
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

  app.get(`${DOWNLOADS_PATH}/:name`, async (request, reply) => {
    const { name } = request.params as { name: string };
    const dir = options.updatesDir;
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
