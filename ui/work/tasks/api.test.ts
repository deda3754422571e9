// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import { clearCache } from "../../core/http/cache";
import { tasksApi } from "./api";

let fetchSpy: MockInstance<typeof fetch>;
let answer: unknown = {};

function sent() {
  return fetchSpy.mock.calls.map(([url, init]) => [init?.method ?? "GET", new URL(String(url)).pathname, init?.body]);
}

beforeEach(() => {
  clearCache();
  answer = {};
  fetchSpy = vi.spyOn(globalThis, "fetch").mockImplementation(async () => new Response(JSON.stringify(answer), { status: 200 }));
});
afterEach(() => fetchSpy.mockRestore());

describe("task operations", () => {
  const meta = { type: "SOCIAL" };
  it.each([
    ["getTask", () => tasksApi.getTask("t1"), "GET", "/tasks/t1", undefined],
    ["getTaskArt", () => tasksApi.getTaskArt("t1"), "GET", "/tasks/t1/art", undefined],
    ["createTask", () => tasksApi.createTask("ws-aurora", { title: "Post", status: "REQUESTED", meta }), "POST", "/workspaces/ws-aurora/tasks", { title: "Post", status: "REQUESTED", meta }],
    ["updateTask", () => tasksApi.updateTask("t1", { status: "APPROVED", meta }), "PATCH", "/tasks/t1", { status: "APPROVED", meta }],
    ["updateTaskStatus", () => tasksApi.updateTaskStatus("t1", "POSTED"), "PATCH", "/tasks/t1/status", { status: "POSTED" }],
    ["deleteTask", () => tasksApi.deleteTask("t1"), "DELETE", "/tasks/t1", undefined],
    ["listTaskComments", () => tasksApi.listTaskComments("t1"), "GET", "/tasks/t1/comments", undefined],
    ["addTaskComment without mentions", () => tasksApi.addTaskComment("t1", "Oi"), "POST", "/tasks/t1/comments", { body: "Oi" }],
    ["addTaskComment with mentions", () => tasksApi.addTaskComment("t1", "Oi @Diego", ["user-diego"]), "POST", "/tasks/t1/comments", { body: "Oi @Diego", mentions: ["user-diego"] }],
    ["listTaskVersions", () => tasksApi.listTaskVersions("t1"), "GET", "/tasks/t1/versions", undefined],
    ["restoreTaskVersion", () => tasksApi.restoreTaskVersion("t1", "v3"), "POST", "/tasks/t1/versions/v3/restore", {}],
    ["getBoardColumns", () => tasksApi.getBoardColumns("ws-aurora"), "GET", "/workspaces/ws-aurora/board/columns", undefined],
    ["createBoardColumn", () => tasksApi.createBoardColumn("ws-aurora", { name: "Revisão", color: "#123456" }), "POST", "/workspaces/ws-aurora/board/columns", { name: "Revisão", color: "#123456" }],
    ["updateBoardColumn", () => tasksApi.updateBoardColumn("ws-aurora", "7", { name: "Revisão" }), "PATCH", "/workspaces/ws-aurora/board/columns/7", { name: "Revisão" }],
    ["deleteBoardColumn", () => tasksApi.deleteBoardColumn("ws-aurora", "7"), "DELETE", "/workspaces/ws-aurora/board/columns/7", undefined],
    ["reorderBoardColumns", () => tasksApi.reorderBoardColumns("ws-aurora", ["2", "1"]), "POST", "/workspaces/ws-aurora/board/columns/reorder", { order: ["2", "1"] }],
    ["setBoardRoles", () => tasksApi.setBoardRoles("ws-aurora", { intake: "cstm_a" }), "PUT", "/workspaces/ws-aurora/board/roles", { intake: "cstm_a" }],
  ])("%s", async (_name, call, method, path, body) => {
    await call();
    expect(sent()).toEqual([[method, path, body === undefined ? undefined : JSON.stringify(body)]]);
  });

  it("column creation and deletion answer the new column list", async () => {
    answer = { columns: [{ id: "1", key: "REQUESTED" }] };
    await expect(tasksApi.deleteBoardColumn("ws-aurora", "7")).resolves.toEqual([{ id: "1", key: "REQUESTED" }]);
  });
});

describe("the task list cache", () => {
  it("serves a second listTasks from the cache, reloads with force, and reloads after each task mutation", async () => {
    answer = [{ id: "t1" }];
    await tasksApi.listTasks("ws-aurora");
    await tasksApi.listTasks("ws-aurora");
    expect(fetchSpy).toHaveBeenCalledTimes(1);
    await tasksApi.listTasks("ws-aurora", true);
    expect(fetchSpy).toHaveBeenCalledTimes(2);

    const mutations = [
      () => tasksApi.createTask("ws-aurora", { title: "x", status: "REQUESTED", meta: {} }),
      () => tasksApi.updateTask("t1", { title: "y" }),
      () => tasksApi.updateTaskStatus("t1", "APPROVED"),
      () => tasksApi.deleteTask("t1"),
      () => tasksApi.restoreTaskVersion("t1", "v1"),
    ];
    for (const mutate of mutations) {
      await mutate();
      const before = fetchSpy.mock.calls.length;
      await tasksApi.listTasks("ws-aurora");
      expect(fetchSpy.mock.calls.length).toBe(before + 1);
    }
  });

  it("a failed mutation keeps the cached list", async () => {
    answer = [];
    await tasksApi.listTasks("ws-aurora");
    fetchSpy.mockImplementationOnce(async () => new Response(JSON.stringify({ message: "Sem permissão" }), { status: 403 }));
    await expect(tasksApi.deleteTask("t1")).rejects.toThrow("Sem permissão");
    await tasksApi.listTasks("ws-aurora");
    expect(fetchSpy).toHaveBeenCalledTimes(2);
  });
});

describe("the board column cache", () => {
  it("serves a second read from the cache, reloads with force, and reloads after every column or role change, failed ones too", async () => {
    answer = { columns: [{ id: "1", key: "REQUESTED" }], roles: {} };
    await tasksApi.getBoardColumns("ws-aurora");
    await tasksApi.getBoardColumns("ws-aurora");
    expect(fetchSpy).toHaveBeenCalledTimes(1);
    await tasksApi.getBoardColumns("ws-aurora", true);
    expect(fetchSpy).toHaveBeenCalledTimes(2);

    const changes = [
      () => tasksApi.createBoardColumn("ws-aurora", { name: "Extra", color: "#000000" }),
      () => tasksApi.updateBoardColumn("ws-aurora", "1", { name: "Pedidos" }),
      () => tasksApi.deleteBoardColumn("ws-aurora", "1"),
      () => tasksApi.reorderBoardColumns("ws-aurora", ["1"]),
      () => tasksApi.setBoardRoles("ws-aurora", { intake: "REQUESTED" }),
    ];
    for (const [index, change] of changes.entries()) {
      // Every other change fails: the server may have applied part of it all the same.
      if (index % 2) fetchSpy.mockImplementationOnce(async () => new Response(JSON.stringify({ message: "Falhou" }), { status: 500 }));
      await change().catch(() => undefined);
      const before = fetchSpy.mock.calls.length;
      await tasksApi.getBoardColumns("ws-aurora");
      expect(fetchSpy.mock.calls.length).toBe(before + 1);
    }
  });
});
