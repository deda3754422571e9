// @vitest-environment jsdom
import { afterEach, beforeEach, expect, it, vi, type MockInstance } from "vitest";
import { clearCache } from "../../core/http/cache";
import { listClients } from "../../work/board/api";
import { feedApi } from "../../collab/feed/api";
import { clientsApi } from "./api";

let fetchSpy: MockInstance<typeof fetch>;

beforeEach(() => {
  clearCache();
  fetchSpy = vi.spyOn(globalThis, "fetch").mockImplementation(async () => new Response('[{"id":"c1","name":"Padaria","igUsername":"padaria"}]', { status: 200 }));
});
afterEach(() => fetchSpy.mockRestore());

it("the board's, the feed's and the shell's client lists are one cached answer; only a forced read asks again", async () => {
  const lists = await Promise.all([clientsApi.list("ws-aurora"), listClients("ws-aurora"), feedApi.listClients("ws-aurora")]);
  expect(lists[1]).toEqual([{ id: "c1", name: "Padaria", igUsername: "padaria" }]);
  expect(new Set(lists).size).toBe(1);
  expect(fetchSpy).toHaveBeenCalledTimes(1);
  await feedApi.listClients("ws-aurora", true);
  expect(fetchSpy).toHaveBeenCalledTimes(2);
});
