import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { makeHarness, type Harness } from "../testing/harness.ts";
import { studioStatus, taskHours } from "./status.ts";

let h: Harness;
beforeEach(async () => {
  h = await makeHarness();
});
afterEach(async () => {
  await h.close();
});

const base = "/workspaces/ws-aurora/capacity";

interface Category {
  id: string;
  name: string;
  isSystem: boolean;
  hidden: boolean;
  services: { id: string; name: string; baseHours: number; isSystem: boolean; hidden: boolean }[];
}

async function categories(token: string): Promise<Category[]> {
  return ((await h.call("GET", `${base}/categories`, { token })).json() as { categories: Category[] }).categories;
}

describe("capacity permissions", () => {
  it.each([
    ["a designer reads the catalogue", "designer", "GET", `${base}/categories`, undefined, 200],
    ["a designer reads the studio status", "designer", "GET", `${base}/status?baseHours=0`, undefined, 200],
    ["a designer cannot add a category", "designer", "POST", `${base}/categories`, { name: "Motion" }, 403],
    ["a designer cannot add a service", "designer", "POST", `${base}/matrix`, { categoryId: "cat-aurora-social", name: "X", baseHours: 2 }, 403],
    ["the owner adds a category", "owner", "POST", `${base}/categories`, { name: "Motion" }, 200],
    ["an outsider's workspace is refused", "owner", "GET", "/workspaces/ws-unknown/capacity/categories", undefined, 403],
  ] as const)("%s", async (_case, who, method, url, body, status) => {
    const token = await h.tokenOf(who);
    expect((await h.call(method, url, { token, body })).statusCode).toBe(status);
  });
});

describe("the catalogue", () => {
  it("adds a service to a category, changes only what is sent, and lists it in order", async () => {
    const token = await h.tokenOf("owner");
    const created = await h.call("POST", `${base}/matrix`, { token, body: { categoryId: "cat-aurora-social", name: "  Motion Post ", baseHours: 5 } });
    expect(created.json()).toEqual({ id: expect.any(String), name: "Motion Post", baseHours: 5 });
    const { id } = created.json() as { id: string };
    expect((await h.call("PATCH", `${base}/matrix/${id}`, { token, body: { baseHours: 7 } })).statusCode).toBe(200);
    const social = (await categories(token)).find((c) => c.id === "cat-aurora-social")!;
    expect(social.services.map((s) => [s.name, s.baseHours])).toEqual([
      ["Feed", 4],
      ["Carrossel", 6],
      ["Story", 2],
      ["Reels", 8],
      ["Motion Post", 7],
    ]);
  });

  it.each([
    ["hours 0", { baseHours: 0 }],
    ["hours as text", { baseHours: "8" }],
    ["fractional hours", { baseHours: 1.5 }],
    ["an empty name", { name: "   " }],
  ])("refuses a service edit with %s", async (_case, body) => {
    const token = await h.tokenOf("owner");
    expect((await h.call("PATCH", `${base}/matrix/svc-aurora-feed`, { token, body })).statusCode).toBe(400);
    expect((await categories(token))[0]!.services[0]).toMatchObject({ name: "Feed", baseHours: 4 });
  });

  it("keeps fixed items: no renaming or deleting, but hours and hiding change", async () => {
    const token = await h.tokenOf("owner");
    expect((await h.call("PATCH", `${base}/categories/cat-aurora-platforms`, { token, body: { name: "Redes" } })).statusCode).toBe(400);
    expect((await h.call("DELETE", `${base}/categories/cat-aurora-platforms`, { token })).statusCode).toBe(400);
    expect((await h.call("PATCH", `${base}/matrix/svc-aurora-instagram`, { token, body: { name: "IG" } })).statusCode).toBe(400);
    expect((await h.call("PATCH", `${base}/matrix/svc-aurora-instagram`, { token, body: { baseHours: 2 } })).statusCode).toBe(200);
    expect((await h.call("PATCH", `${base}/categories/cat-aurora-platforms`, { token, body: { hidden: true } })).statusCode).toBe(200);
    expect((await categories(token)).find((c) => c.isSystem)).toMatchObject({ name: "Plataformas", hidden: true });
  });

  it("deleting a category takes its services with it; another workspace's items are not found", async () => {
    const token = await h.tokenOf("owner");
    expect((await h.call("DELETE", `${base}/categories/cat-aurora-social`, { token })).statusCode).toBe(200);
    expect(await h.count("capacity_services")).toBe(5);
    expect((await h.call("DELETE", "/workspaces/ws-solar/capacity/matrix/svc-aurora-feed", { token })).statusCode).toBe(404);
  });

  it("keeps function labels once per kind, in any case", async () => {
    const token = await h.tokenOf("owner");
    const again = await h.call("POST", "/workspaces/ws-aurora/taxonomy", { token, body: { kind: "function", label: "social MEDIA" } });
    expect(again.json()).toEqual({ id: "tax-aurora-3", label: "Social media" });
    const list = (await h.call("GET", "/workspaces/ws-aurora/taxonomy?kind=function", { token })).json() as { tags: { label: string }[] };
    expect(list.tags.map((t) => t.label)).toEqual(["Designer gráfico", "Direção de arte", "Social media"]);
  });
});

describe("studio status", () => {
  it.each([
    ["an empty queue is fluid", { queueCount: 0, backlogHours: 0, members: 3, absent: 0 }, "green"],
    ["a week of work is fluid", { queueCount: 10, backlogHours: 120, members: 3, absent: 0 }, "green"],
    ["up to two weeks is moderate", { queueCount: 20, backlogHours: 200, members: 3, absent: 0 }, "yellow"],
    ["the same with someone away is overload", { queueCount: 20, backlogHours: 100, members: 3, absent: 1 }, "red"],
    ["nobody present with work waiting is overload", { queueCount: 1, backlogHours: 4, members: 1, absent: 1 }, "red"],
  ])("%s", (_case, input, status) => {
    expect(studioStatus(input).status).toBe(status);
  });

  it("counts a card's formats by the catalogue's hours, unknown formats at the default", () => {
    const hours = new Map([
      ["feed", 4],
      ["story", 2],
    ]);
    expect([taskHours("Feed, Story", hours), taskHours(" STORY ", hours), taskHours("Cardápio", hours), taskHours(undefined, hours)]).toEqual([6, 2, 4, 4]);
  });

  it("answers from the workspace's open cards and members", async () => {
    const token = await h.tokenOf("designer");
    type Status = { queueCount: number; backlogHours: number; capacityHoursPerWeek: number };
    const before = (await h.call("GET", `${base}/status?baseHours=0`, { token })).json() as Status;
    await h.engine.db
      .insertInto("tasks")
      .values([
        { id: "t1", workspace_id: "ws-aurora", title: "A", status: "IN_CREATION", client_name: null, meta_json: JSON.stringify({ format: "Feed, Story" }), created_at: h.clock.now, updated_at: h.clock.now },
        { id: "t2", workspace_id: "ws-aurora", title: "B", status: "POSTED", client_name: null, meta_json: JSON.stringify({ format: "Reels" }), created_at: h.clock.now, updated_at: h.clock.now },
        { id: "t3", workspace_id: "ws-aurora", title: "C", status: "REQUESTED", client_name: null, meta_json: JSON.stringify({ deletedAt: "2026-01-01" }), created_at: h.clock.now, updated_at: h.clock.now },
      ])
      .execute();
    // Only the open card counts (Feed 4 h + Story 2 h), plus the hours asked about.
    const after = (await h.call("GET", `${base}/status?baseHours=3`, { token })).json() as Status;
    expect([after.queueCount - before.queueCount, after.backlogHours - before.backlogHours, after.capacityHoursPerWeek]).toEqual([1, 9, 120]);
    expect((await h.call("GET", `${base}/status?baseHours=abc`, { token })).statusCode).toBe(400);
  });
});
