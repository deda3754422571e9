import { afterEach, beforeEach, expect, it } from "vitest";
import { makeHarness, type Harness } from "../testing/harness.ts";

let h: Harness;
beforeEach(async () => {
  h = await makeHarness();
});
afterEach(async () => {
  await h.close();
});

it("lists the workspace's clients with their Instagram connection, only to members", async () => {
  const { token } = await h.signIn("diego@aurora.test", "Aurora#Design1");
  const list = (await h.call("GET", "/workspaces/ws-aurora/clients", { token })).json() as { name: string; connected: boolean; igUsername: string | null }[];
  expect(list.map((c) => [c.name, c.connected])).toEqual([
    ["Marca Solar", true],
    ["Padaria Sol", false],
  ]);
  const outsider = await h.signIn("rafael@exemplo.test", "Rafael#Novo1");
  expect((await h.call("GET", "/workspaces/ws-aurora/clients", { token: outsider.token })).statusCode).toBe(403);
});
