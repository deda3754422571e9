import { homedir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { parseArgs } from "node:util";
import { isPostgresUrl } from "./db/engine.ts";
import { checkSettings, type ObjectStoreSettings } from "./objectstore/index.ts";

export interface LaunchOptions {
  port: number;
  host: string;
  /** SQLite file, ":memory:", or a PostgreSQL address (postgres://…). */
  database: string;
  reset: boolean;
  testControls: boolean;
  updatesDir: string | undefined;
  /** Redis shared by several server processes for the realtime relay; unset means one process alone. */
  redisUrl: string | undefined;
  /** Replace the tasks of "Estúdio Aurora" with this many generated ones at start (benchmarks). */
  seedTasks: number | undefined;
  /** Folder of the embedded object store (used when no external bucket is configured). */
  objectsDir: string;
}

export const USAGE = `Usage: npm start -- [options]
  --port N         port to listen on (default 3001)
  --host NAME      interface to listen on (default localhost: this machine only)
  --data FILE      SQLite file (default: the user's data directory), ":memory:" for a throw-away one
  --database URL   use a PostgreSQL server instead of the SQLite file: postgres://user:password@host:5432/name
                   (or set TALVORA_DATABASE_URL)
  --reset          delete all data and seed the demo data again
  --test-controls  enable the test-only routes under /__test__ (mail outbox)
  --updates DIR    serve DIR/update.json at /desktop/update.json and DIR's installers
                   under /desktop/downloads/ (without it: no update, status 204)
  --redis URL      share the realtime relay with other server processes through Redis
                   (e.g. redis://127.0.0.1:6379; also TALVORA_REDIS_URL)
  --seed-tasks N   replace the tasks of "Estúdio Aurora" with N generated ones (benchmarks)
  --objects DIR    folder of the embedded object store (task art), started when no
                   external bucket is set (TALVORA_S3_ENDPOINT, TALVORA_S3_BUCKET,
                   TALVORA_S3_REGION, TALVORA_S3_ACCESS_KEY_ID, TALVORA_S3_SECRET_ACCESS_KEY,
                   TALVORA_S3_PUBLIC_URL); default: beside the SQLite file

While the server listens on this machine only (localhost, 127.0.0.1 or ::1),
"Entrar com Google" shows a development stand-in page that signs in a demo user.`;

/** Where data lives unless told otherwise: the user's data directory (XDG). */
export function defaultDataFile(env: NodeJS.ProcessEnv = process.env): string {
  const base = env.XDG_DATA_HOME || join(homedir(), ".local", "share");
  return join(base, "talvora-server", "server.sqlite");
}

export function parseLaunchOptions(argv: string[], env: NodeJS.ProcessEnv = process.env): LaunchOptions {
  const { values } = parseArgs({
    args: argv,
    options: {
      port: { type: "string" },
      host: { type: "string" },
      data: { type: "string" },
      database: { type: "string" },
      reset: { type: "boolean" },
      "test-controls": { type: "boolean" },
      updates: { type: "string" },
      redis: { type: "string" },
      "seed-tasks": { type: "string" },
      objects: { type: "string" },
    },
    strict: true,
  });
  const port = Number(values.port ?? env.TALVORA_SERVER_PORT ?? 3001);
  if (!Number.isInteger(port) || port < 1 || port > 65535) throw new Error(`invalid port: ${values.port}`);
  const seedTasks = values["seed-tasks"] === undefined ? undefined : Number(values["seed-tasks"]);
  if (seedTasks !== undefined && (!Number.isInteger(seedTasks) || seedTasks < 0 || seedTasks > 1_000_000)) {
    throw new Error(`invalid --seed-tasks: ${values["seed-tasks"]} (a whole number up to 1000000)`);
  }
  const database = chooseDatabase(values.database ?? env.TALVORA_DATABASE_URL, values.data ?? env.TALVORA_SERVER_DATA ?? defaultDataFile(env));
  return {
    port,
    host: values.host ?? "localhost",
    database,
    reset: values.reset ?? false,
    testControls: values["test-controls"] ?? false,
    updatesDir: values.updates === undefined ? undefined : resolve(values.updates),
    redisUrl: redisUrl(values.redis ?? env.TALVORA_REDIS_URL),
    seedTasks,
    objectsDir: resolve(values.objects ?? env.TALVORA_OBJECTS_DIR ?? defaultObjectsDir(database, env)),
  };
}

/** Beside the SQLite file; for PostgreSQL or a throw-away database, in the user's data directory. */
function defaultObjectsDir(database: string, env: NodeJS.ProcessEnv): string {
  const beside = database !== ":memory:" && !isPostgresUrl(database) ? database : defaultDataFile(env);
  return join(dirname(beside), "objects");
}

/** An external S3-compatible bucket from the environment, or undefined (the embedded store is started). */
export function externalBucket(env: NodeJS.ProcessEnv = process.env): ObjectStoreSettings | undefined {
  const endpoint = env.TALVORA_S3_ENDPOINT?.trim();
  if (!endpoint) return undefined;
  return checkSettings({
    endpoint,
    region: env.TALVORA_S3_REGION?.trim() || "us-east-1",
    bucket: env.TALVORA_S3_BUCKET?.trim() || "talvora",
    accessKeyId: env.TALVORA_S3_ACCESS_KEY_ID ?? "",
    secretAccessKey: env.TALVORA_S3_SECRET_ACCESS_KEY ?? "",
    publicBaseUrl: env.TALVORA_S3_PUBLIC_URL?.trim() ?? "",
    forcePathStyle: env.TALVORA_S3_PATH_STYLE !== "0",
  });
}

function redisUrl(value: string | undefined): string | undefined {
  if (value === undefined || value.trim() === "") return undefined;
  const text = value.trim();
  if (!/^rediss?:\/\//.test(text)) throw new Error("invalid Redis address: redis://HOST:PORT expected");
  return text;
}

function chooseDatabase(url: string | undefined, file: string): string {
  if (url === undefined || url === "") return file;
  if (!isPostgresUrl(url)) throw new Error(`--database takes a postgres:// address: ${url.split("@").at(-1)}`);
  return url;
}

/** True for host names that listen on this machine alone. */
export function isLoopbackHost(host: string): boolean {
  return host === "localhost" || host === "::1" || /^127(\.\d{1,3}){3}$/.test(host);
}
