import type { SeedContext } from "../db/migrate.ts";
import type { Queryable } from "../db/engine.ts";
import { DEMO_CLIENTS } from "../clients/seed.ts";
import { AURORA_CLIENTS, AURORA_PEOPLE, auroraTasks, seedTasks, type SeedTask } from "./seedData.ts";
import { derivedFields } from "./store.ts";

const CLIENT_IDS = new Map<string, string>(DEMO_CLIENTS.map((client) => [client.name, client.id]));
// Keeps each insert under SQLite's limit of bound values.
const BATCH = 500;

async function insertTasks(db: Queryable, tasks: readonly SeedTask[]): Promise<void> {
  for (let i = 0; i < tasks.length; i += BATCH) {
    await db
      .insertInto("tasks")
      .values(
        tasks.slice(i, i + BATCH).map((task) => ({
          id: task.id,
          workspace_id: task.workspaceId,
          title: task.title,
          status: task.status,
          meta_json: JSON.stringify(task.meta),
          ...derivedFields(task.meta),
          urgency: task.urgency,
          due_at: Date.parse(task.dueAt),
          client_id: CLIENT_IDS.get(task.clientName) ?? null,
          created_by_id: task.createdById,
          created_at: Date.parse(task.createdAt),
          updated_at: Date.parse(task.createdAt),
        })),
      )
      .execute();
  }
}

/** The demo tasks of "Estúdio Aurora", dated around `now`. */
export async function seed(db: Queryable, { now }: SeedContext): Promise<void> {
  await insertTasks(db, auroraTasks(now));
}

/** Benchmarks: replaces the tasks of "Estúdio Aurora" with `count` varied ones (the same ones for the same count and day). */
export async function fillAurora(db: Queryable, count: number, now: number): Promise<void> {
  await db.deleteFrom("tasks").where("workspace_id", "=", "ws-aurora").execute();
  await insertTasks(db, seedTasks({ workspaceId: "ws-aurora", count, now, people: AURORA_PEOPLE, clients: AURORA_CLIENTS, seed: 7 }));
}
