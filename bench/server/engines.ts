// Compares the two embedded engines the API server could use: Kysely over
// better-sqlite3, and PGlite (PostgreSQL compiled to WebAssembly).
// Figures: engine start (open + create a tasks-like table), listing 2,000
// rows of one workspace, and a burst of 500 single-row writes (each its own
// statement, as 500 requests would be). Medians of several runs; nothing fails on a time.
//
// Run: bench/server/run.sh
import { mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { performance } from "node:perf_hooks";
import { fileURLToPath, pathToFileURL } from "node:url";
import type BetterSqlite3Type from "better-sqlite3";
import type * as KyselyModule from "kysely";
import type * as PGliteModule from "@electric-sql/pglite";
import type { Kysely } from "kysely";
import type { PGlite } from "@electric-sql/pglite";

// The engines are the server's own dependencies: load them from server/node_modules.
const serverDir = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "server");
const load = createRequire(join(serverDir, "package.json"));
const BetterSqlite3 = load("better-sqlite3") as typeof BetterSqlite3Type;
const { Kysely: KyselyClass, SqliteDialect, sql } = load("kysely") as typeof KyselyModule;
const { PGlite: PGliteClass } = (await import(pathToFileURL(load.resolve("@electric-sql/pglite")).href)) as typeof PGliteModule;

const ROWS = 2_000;
const WRITES = 500;
const RUNS = 5;

interface Engine {
  name: string;
  start(dir: string): Promise<void>;
  fill(rows: number): Promise<void>;
  list(): Promise<number>;
  write(i: number): Promise<void>;
  close(): Promise<void>;
}

const CREATE = `CREATE TABLE tasks (
  id TEXT PRIMARY KEY, workspace_id TEXT NOT NULL, title TEXT NOT NULL, status TEXT NOT NULL,
  client_name TEXT, meta_json TEXT NOT NULL DEFAULT '{}', created_at BIGINT NOT NULL, updated_at BIGINT NOT NULL)`;
const INDEX = "CREATE INDEX tasks_by_workspace ON tasks (workspace_id, created_at)";

interface TaskTable {
  id: string;
  workspace_id: string;
  title: string;
  status: string;
  client_name: string | null;
  meta_json: string;
  created_at: number;
  updated_at: number;
}

function kyselySqlite(): Engine {
  let db: Kysely<{ tasks: TaskTable }>;
  return {
    name: "Kysely + better-sqlite3 (file, WAL)",
    async start(dir) {
      const file = new BetterSqlite3(join(dir, "bench.sqlite"));
      file.pragma("journal_mode = WAL");
      db = new KyselyClass({ dialect: new SqliteDialect({ database: file }) });
      await sql.raw(CREATE).execute(db);
      await sql.raw(INDEX).execute(db);
    },
    async fill(rows) {
      await db.transaction().execute(async (trx) => {
        for (let i = 0; i < rows; i++) {
          await trx.insertInto("tasks").values(task(`t${i}`, i)).execute();
        }
      });
    },
    async list() {
      const rows = await db.selectFrom("tasks").selectAll().where("workspace_id", "=", "ws").orderBy("created_at").execute();
      return rows.length;
    },
    async write(i) {
      await db.insertInto("tasks").values(task(`w${i}`, i)).execute();
    },
    async close() {
      await db.destroy();
    },
  };
}

function pglite(): Engine {
  let db: PGlite;
  return {
    name: "PGlite (file)",
    async start(dir) {
      db = await PGliteClass.create(join(dir, "pgdata"));
      await db.exec(CREATE);
      await db.exec(INDEX);
    },
    async fill(rows) {
      await db.transaction(async (tx) => {
        for (let i = 0; i < rows; i++) {
          const t = task(`t${i}`, i);
          await tx.query(
            "INSERT INTO tasks (id, workspace_id, title, status, client_name, meta_json, created_at, updated_at) VALUES ($1,$2,$3,$4,$5,$6,$7,$8)",
            [t.id, t.workspace_id, t.title, t.status, t.client_name, t.meta_json, t.created_at, t.updated_at],
          );
        }
      });
    },
    async list() {
      const result = await db.query("SELECT * FROM tasks WHERE workspace_id = $1 ORDER BY created_at", ["ws"]);
      return result.rows.length;
    },
    async write(i) {
      const t = task(`w${i}`, i);
      await db.query(
        "INSERT INTO tasks (id, workspace_id, title, status, client_name, meta_json, created_at, updated_at) VALUES ($1,$2,$3,$4,$5,$6,$7,$8)",
        [t.id, t.workspace_id, t.title, t.status, t.client_name, t.meta_json, t.created_at, t.updated_at],
      );
    },
    async close() {
      await db.close();
    },
  };
}

function task(id: string, i: number): TaskTable {
  return {
    id,
    workspace_id: "ws",
    title: `Tarefa ${i}`,
    status: "TODO",
    client_name: i % 3 ? "Marca Solar" : null,
    meta_json: JSON.stringify({ priority: i % 4, tags: ["post", "reels"] }),
    created_at: 1_700_000_000_000 + i,
    updated_at: 1_700_000_000_000 + i,
  };
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;

async function measure(make: () => Engine) {
  const start: number[] = [];
  const list: number[] = [];
  const burst: number[] = [];
  let name = "";
  for (let run = 0; run < RUNS; run++) {
    const dir = mkdtempSync(join(tmpdir(), "talvora-bench-"));
    const engine = make();
    name = engine.name;
    let t = performance.now();
    await engine.start(dir);
    start.push(performance.now() - t);
    await engine.fill(ROWS);
    const lists: number[] = [];
    for (let i = 0; i < 10; i++) {
      t = performance.now();
      if ((await engine.list()) !== ROWS) throw new Error("listing lost rows");
      lists.push(performance.now() - t);
    }
    list.push(median(lists));
    t = performance.now();
    for (let i = 0; i < WRITES; i++) await engine.write(i);
    burst.push(performance.now() - t);
    await engine.close();
    rmSync(dir, { recursive: true, force: true });
  }
  return { name, start: median(start), list: median(list), burst: median(burst) };
}

const results = [await measure(kyselySqlite), await measure(pglite)];
const base = results[0]!;
console.log(`engine comparison (median of ${RUNS} runs; ratio against ${base.name})`);
for (const r of results) {
  console.log(
    `${r.name.padEnd(38)} start ${r.start.toFixed(1).padStart(7)} ms (x${(r.start / base.start).toFixed(1)})` +
      `  list ${ROWS} ${r.list.toFixed(2).padStart(7)} ms (x${(r.list / base.list).toFixed(1)})` +
      `  ${WRITES} writes ${r.burst.toFixed(1).padStart(7)} ms (x${(r.burst / base.burst).toFixed(1)})`,
  );
}
