// @vitest-environment jsdom
import { afterEach, beforeEach, expect, it, vi, type MockInstance } from "vitest";
import { STORAGE_KEYS } from "../constants";
import { clearCache } from "../http/cache";
import { clearAuth, setSessionToken } from "../session/session";
import { tasksApi } from "../../work/tasks/api";
import { warmFirstScreen } from "./warmFirstScreen";

let fetchSpy: MockInstance<typeof fetch>;
const paths = () => fetchSpy.mock.calls.map(([url]) => new URL(String(url)).pathname).sort();

beforeEach(() => {
  clearAuth();
  clearCache();
  fetchSpy = vi.spyOn(globalThis, "fetch").mockImplementation(async () => new Response("[]", { status: 200 }));
});
afterEach(() => fetchSpy.mockRestore());

it.each([
  { path: "/board", token: "t", workspace: "ws-aurora", warmed: true },
  { path: "/", token: "t", workspace: "ws-aurora", warmed: true },
  { path: "/login", token: "t", workspace: "ws-aurora", warmed: false },
  { path: "/board", token: undefined, workspace: "ws-aurora", warmed: false },
  { path: "/board", token: "t", workspace: undefined, warmed: false },
])("$path with token $token and workspace $workspace: warmed $warmed", async ({ path, token, workspace, warmed }) => {
  if (token) setSessionToken(token);
  if (workspace) localStorage.setItem(STORAGE_KEYS.workspace, workspace);
  expect(warmFirstScreen(path)).toBe(warmed);
  expect(paths()).toEqual(warmed ? ["/workspaces/ws-aurora/board/columns", "/workspaces/ws-aurora/clients", "/workspaces/ws-aurora/tasks"] : []);
});

it("the board's own load joins the warm-up's request instead of asking again", async () => {
  setSessionToken("t");
  localStorage.setItem(STORAGE_KEYS.workspace, "ws-aurora");
  warmFirstScreen("/board");
  await Promise.all([tasksApi.listTasks("ws-aurora"), tasksApi.getBoardColumns("ws-aurora")]);
  expect(paths().filter((path) => path.endsWith("/tasks"))).toHaveLength(1);
  expect(paths().filter((path) => path.endsWith("/board/columns"))).toHaveLength(1);
});
