import { describe, expect, it } from "vitest";
import { AURORA_CLIENTS, AURORA_PEOPLE, auroraTasks, seedTasks, TASK_STATUSES, type SeedTask } from "./seedData.ts";

const NOW = Date.parse("2026-12-16T13:00:00.000Z");
const DAY = 86_400_000;
const options = { workspaceId: "ws-bench", now: NOW, people: AURORA_PEOPLE, clients: AURORA_CLIENTS };
const meta = (task: SeedTask) => task.meta as Record<string, unknown> & { blockedBy: string[]; date: string; postAt: string };

describe("seedTasks", () => {
  it("gives the same tasks for the same seed, count and now, and others for another seed", () => {
    expect(seedTasks({ ...options, count: 50 })).toEqual(seedTasks({ ...options, count: 50 }));
    expect(seedTasks({ ...options, count: 50, seed: 2 })).not.toEqual(seedTasks({ ...options, count: 50 }));
  });

  it.each([0, 1, 2, 8, 1000])("makes exactly %i tasks with unique ids", (count) => {
    const tasks = seedTasks({ ...options, count });
    expect(tasks).toHaveLength(count);
    expect(new Set(tasks.map((t) => t.id)).size).toBe(count);
  });

  it("refuses to fill a workspace with no people or no clients", () => {
    expect(() => seedTasks({ ...options, count: 3, people: [] })).toThrow();
  });
});

describe("the Estúdio Aurora demo tasks", () => {
  const tasks = auroraTasks(NOW);
  const active = tasks.filter((t) => !t.meta.deletedAt);

  it("are a few dozen in the demo workspace, spread over statuses, clients and people", () => {
    expect(tasks.length).toBeGreaterThanOrEqual(24);
    expect(tasks.every((t) => t.workspaceId === "ws-aurora")).toBe(true);
    expect(new Set(tasks.map((t) => t.status))).toEqual(new Set(TASK_STATUSES));
    expect(new Set(tasks.map((t) => t.clientName))).toEqual(new Set(["Padaria Sol", "Marca Solar"]));
    expect(new Set(tasks.map((t) => t.assignedToId))).toEqual(new Set(AURORA_PEOPLE.map((p) => p.userId)));
    expect(tasks.every((t) => (t.meta.assignees as string[])[0] === t.assignedToId && (t.meta.clients as string[])[0] === t.clientName)).toBe(true);
  });

  it("include urgent cards, a card blocked by an unfinished one, and one in the trash", () => {
    expect(tasks.filter((t) => t.meta.urgent === true && t.urgency === "URGENT").length).toBeGreaterThanOrEqual(1);
    const blocked = tasks.filter((t) => meta(t).blockedBy.length > 0);
    expect(blocked.length).toBeGreaterThanOrEqual(1);
    for (const task of blocked) {
      const blocker = tasks.find((t) => t.id === meta(task).blockedBy[0]);
      expect(["APPROVED", "SCHEDULED", "POSTED"]).not.toContain(blocker?.status);
    }
    const trashed = tasks.filter((t) => t.meta.deletedAt);
    expect(trashed).toHaveLength(1);
    const deletedAgo = NOW - Date.parse(trashed[0]!.meta.deletedAt as string);
    expect(deletedAgo).toBeGreaterThan(0);
    expect(deletedAgo).toBeLessThan(7 * DAY);
  });

  it("have one card posted three days ago, and every posted card in the past", () => {
    const posted = active.filter((t) => t.status === "POSTED");
    expect(posted.some((t) => meta(t).date === "2026-12-13")).toBe(true);
    expect(posted.every((t) => Date.parse(meta(t).postAt) < NOW && t.meta.igMediaId)).toBe(true);
  });

  it("schedule only what could be scheduled: Instagram, a future moment and a connected client", () => {
    const scheduled = tasks.filter((t) => t.status === "SCHEDULED");
    expect(scheduled.length).toBeGreaterThanOrEqual(1);
    for (const task of scheduled) {
      expect(task.meta.socials).toContain("Instagram");
      expect(Date.parse(meta(task).postAt)).toBeGreaterThan(NOW);
      expect(task.clientName).toBe("Marca Solar");
    }
  });

  it("are created before now and before their post date", () => {
    for (const task of tasks) {
      expect(Date.parse(task.createdAt)).toBeLessThan(NOW);
      expect(Date.parse(task.createdAt)).toBeLessThan(Date.parse(meta(task).postAt));
    }
  });
});
