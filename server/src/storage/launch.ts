import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { checkSettings, EMBEDDED_REGION, ObjectStore, start, type ObjectStoreSettings } from "../objectstore/index.ts";

/** Where the server keeps stored files: an outside S3-compatible bucket, or the embedded store in a folder. */
export type ObjectStoreChoice = { kind: "external"; settings: ObjectStoreSettings } | { kind: "embedded"; dataDir: string | undefined };

export interface ObjectStoreFlags {
  objects?: string;
  "s3-endpoint"?: string;
  "s3-region"?: string;
  "s3-bucket"?: string;
  "s3-public-url"?: string;
}

/** The parseArgs entries of the storage settings. */
export const OBJECT_STORE_FLAGS = {
  objects: { type: "string" },
  "s3-endpoint": { type: "string" },
  "s3-region": { type: "string" },
  "s3-bucket": { type: "string" },
  "s3-public-url": { type: "string" },
} as const;

export const OBJECT_STORE_USAGE = `  --objects DIR    folder of the embedded object store (default: "objects" next to the data file)
  --s3-endpoint URL  use an outside S3-compatible bucket (S3, MinIO, R2) instead of the embedded store
                   (also TALVORA_S3_ENDPOINT); with --s3-bucket, --s3-region (default us-east-1) and
                   --s3-public-url (TALVORA_S3_BUCKET, TALVORA_S3_REGION, TALVORA_S3_PUBLIC_URL); the keys come
                   from TALVORA_S3_ACCESS_KEY_ID and TALVORA_S3_SECRET_ACCESS_KEY only (never on the command
                   line); TALVORA_S3_FORCE_PATH_STYLE=0 for virtual-host addressing`;

/**
 * The outside bucket when an endpoint is set (every setting checked at
 * start), else the embedded store: its folder from --objects, or "objects"
 * next to the SQLite file; a throw-away folder for other databases.
 */
export function objectStoreChoice(flags: ObjectStoreFlags, env: NodeJS.ProcessEnv, database: string, defaultDataFile: string): ObjectStoreChoice {
  const endpoint = flags["s3-endpoint"] ?? env.TALVORA_S3_ENDPOINT;
  if (endpoint) {
    const settings: ObjectStoreSettings = {
      endpoint,
      region: flags["s3-region"] ?? env.TALVORA_S3_REGION ?? EMBEDDED_REGION,
      bucket: flags["s3-bucket"] ?? env.TALVORA_S3_BUCKET ?? "",
      accessKeyId: env.TALVORA_S3_ACCESS_KEY_ID ?? "",
      secretAccessKey: env.TALVORA_S3_SECRET_ACCESS_KEY ?? "",
      publicBaseUrl: flags["s3-public-url"] ?? env.TALVORA_S3_PUBLIC_URL ?? "",
      forcePathStyle: env.TALVORA_S3_FORCE_PATH_STYLE !== "0",
    };
    return { kind: "external", settings: checkSettings(settings) };
  }
  if (flags.objects) return { kind: "embedded", dataDir: resolve(flags.objects) };
  if (database === ":memory:") return { kind: "embedded", dataDir: undefined };
  const file = /^postgres(ql)?:\/\//i.test(database) ? defaultDataFile : database;
  return { kind: "embedded", dataDir: join(dirname(resolve(file)), "objects") };
}

export interface OpenedObjectStore {
  store: ObjectStore;
  /** For the start-up line (never a key). */
  describe: string;
  close(): Promise<void>;
}

/** Connects to the outside bucket, or starts the embedded store on loopback. */
export async function openObjectStore(choice: ObjectStoreChoice): Promise<OpenedObjectStore> {
  if (choice.kind === "external") {
    const store = new ObjectStore(choice.settings);
    return { store, describe: `bucket ${choice.settings.bucket} em ${choice.settings.endpoint}`, close: async () => store.close() };
  }
  const temporary = choice.dataDir === undefined ? mkdtempSync(join(tmpdir(), "talvora-objects-")) : undefined;
  const dataDir = choice.dataDir ?? temporary!;
  const running = await start({ dataDir });
  const store = new ObjectStore(running.settings);
  return {
    store,
    describe: `armazenamento local embutido em ${running.endpoint} (arquivos em ${dataDir})`,
    async close() {
      store.close();
      await running.stop();
      if (temporary) rmSync(temporary, { recursive: true, force: true });
    },
  };
}
