import type { TaskRecord } from "./api";
import { toBoardTask, type BoardTask } from "./convert";

/** A server record with the fields every test needs; `over` replaces them. */
export function record(over: Partial<TaskRecord> = {}): TaskRecord {
  return { id: "t1", title: "Post de lançamento", status: "REQUESTED", createdAt: "2026-12-01T12:00:00.000Z", ...over };
}

/** A board task made through `toBoardTask`, then changed by `over`. */
export function boardTask(over: Partial<BoardTask> = {}, meta: TaskRecord["meta"] = {}): BoardTask {
  return { ...toBoardTask(record({ meta })), ...over };
}

/** The Portuguese text with its placeholders filled, as `translate` gives it in Portuguese. */
export function ptText(text: string, params?: Record<string, unknown>): string {
  return Object.entries(params ?? {}).reduce((out, [name, value]) => out.split(`{${name}}`).join(String(value)), text);
}
