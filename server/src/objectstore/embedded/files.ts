import { createHash, randomBytes } from "node:crypto";
import { createReadStream, createWriteStream } from "node:fs";
import { mkdir, readFile, rename, rm, stat, writeFile } from "node:fs/promises";
import { join } from "node:path";
import type { Readable } from "node:stream";
import { pipeline } from "node:stream/promises";

export interface ObjectMeta {
  key: string;
  contentType: string;
  size: number;
  etag: string;
  lastModified: string;
}

export class PayloadMismatch extends Error {}
export class TooLarge extends Error {}

/**
 * The bytes of one bucket on disk. A file's name is the SHA-256 of its key, so
 * no key ("../x", "/etc/passwd", "a/../../b") can name a path outside the
 * bucket's folder; the key itself is kept in the metadata beside it.
 */
export class BucketFiles {
  private readonly objects: string;
  private readonly incoming: string;

  constructor(root: string) {
    this.objects = join(root, "objects");
    this.incoming = join(root, "incoming");
  }

  async init(): Promise<void> {
    await mkdir(this.objects, { recursive: true });
    await mkdir(this.incoming, { recursive: true });
  }

  /** The data file of a key (tests use it to check where bytes land). */
  pathOf(key: string): string {
    return join(this.objects, createHash("sha256").update(key, "utf8").digest("hex"));
  }

  /**
   * Stores the body under the key. `payloadHash` is checked when it is a hash;
   * the body must be exactly `length` bytes. Nothing is replaced unless the
   * whole body arrived and matched.
   */
  async put(key: string, body: Readable, options: { contentType: string; length: number; payloadHash: string }): Promise<ObjectMeta> {
    const temp = join(this.incoming, randomBytes(12).toString("hex"));
    const sha256 = createHash("sha256");
    const md5 = createHash("md5");
    let size = 0;
    try {
      await pipeline(
        body,
        async function* (source: AsyncIterable<Buffer>) {
          for await (const chunk of source) {
            size += chunk.length;
            if (size > options.length) throw new TooLarge("body longer than its Content-Length");
            sha256.update(chunk);
            md5.update(chunk);
            yield chunk;
          }
        },
        createWriteStream(temp, { flags: "wx" }),
      );
      if (size !== options.length) throw new PayloadMismatch("body shorter than its Content-Length");
      if (options.payloadHash !== "UNSIGNED-PAYLOAD" && sha256.digest("hex") !== options.payloadHash) {
        throw new PayloadMismatch("body does not match x-amz-content-sha256");
      }
      const meta: ObjectMeta = {
        key,
        contentType: options.contentType,
        size,
        etag: `"${md5.digest("hex")}"`,
        lastModified: new Date().toUTCString(),
      };
      const path = this.pathOf(key);
      await writeFile(temp + ".json", JSON.stringify(meta), { flag: "wx" });
      await rename(temp, path);
      await rename(temp + ".json", path + ".json");
      return meta;
    } finally {
      await rm(temp, { force: true });
      await rm(temp + ".json", { force: true });
    }
  }

  async meta(key: string): Promise<ObjectMeta | undefined> {
    const path = this.pathOf(key);
    try {
      const meta = JSON.parse(await readFile(path + ".json", "utf8")) as ObjectMeta;
      // The data file is the truth for the size (a write may sit between the two renames).
      const { size } = await stat(path);
      return meta.key === key ? { ...meta, size } : undefined;
    } catch {
      return undefined;
    }
  }

  read(key: string, range?: { start: number; end: number }): Readable {
    return createReadStream(this.pathOf(key), range);
  }

  async delete(key: string): Promise<void> {
    const path = this.pathOf(key);
    await rm(path + ".json", { force: true });
    await rm(path, { force: true });
  }
}
