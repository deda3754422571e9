// @vitest-environment jsdom
import { afterEach, beforeEach, expect, it, vi, type MockInstance } from "vitest";
import { clearCache } from "../../http/cache";
import { tasksApi } from "../../../work/tasks/api";
import { clientsApi } from "../../../business/clients/api";
import { shellApi } from "./shellApi";

let fetchSpy: MockInstance<typeof fetch>;
const paths = () => fetchSpy.mock.calls.map(([url]) => new URL(String(url)).pathname);

beforeEach(() => {
  clearCache();
  fetchSpy = vi.spyOn(globalThis, "fetch").mockImplementation(async () => new Response("[]", { status: 200 }));
});
afterEach(() => fetchSpy.mockRestore());

const WARMED = ["/workspaces/ws-aurora/board/columns", "/workspaces/ws-aurora/clients", "/workspaces/ws-aurora/tasks"];

it("the pre-warm fills the very entries the board, task and client pages read, so opening them asks the server nothing more", async () => {
  shellApi.prewarm("ws-aurora");
  await vi.waitFor(() => expect(paths()).toEqual(expect.arrayContaining(WARMED)));
  fetchSpy.mockImplementation(async () => new Response('{"columns":[],"roles":{}}', { status: 200 }));
  await Promise.all([tasksApi.listTasks("ws-aurora"), clientsApi.list("ws-aurora"), tasksApi.getBoardColumns("ws-aurora")]);
  expect(paths().sort()).toEqual(WARMED);
});
