import { describe, expect, it } from "vitest";
import { formatsOffered, platformsOffered, workspaceFormats } from "../tasks/formats";
import { appendService, deleteCategoryQuestion, dropService, parseBaseHours, patchService, serviceEdit } from "./catalogue";
import type { CapacityCategory } from "./types";

const service = (id: string, name: string, extra: Partial<CapacityCategory["services"][number]> = {}) => ({ id, name, baseHours: 4, categoryId: "", ...extra });
const category = (id: string, name: string, services: ReturnType<typeof service>[], extra: Partial<CapacityCategory> = {}): CapacityCategory => ({
  id,
  name,
  services: services.map((s) => ({ ...s, categoryId: id })),
  ...extra,
});

describe("catalogue → formats and platforms", () => {
  const catalogue = [
    category("c1", "Redes Sociais", [service("s1", " Feed "), service("s2", "Cardápio"), service("s3", "Oculto", { hidden: true }), service("s4", "  ")]),
    category("c2", "Plataformas", [service("p1", "Instagram"), service("p2", "Kwai")]),
    category("c3", "Impresso", [service("s5", "Cardápio"), service("s6", "Flyer A5")]),
    category("c4", "Motion", [service("s7", "Vinheta")], { hidden: true }),
  ];

  it.each([
    ["visible services of visible categories, trimmed, no empties or repeats, Plataformas left out", catalogue, ["Feed", "Cardápio", "Flyer A5"]],
    ["no catalogue", undefined, []],
    ["a platforms category in another case is still not a format source", [category("x", " plataformas ", [service("y", "TikTok")])], []],
  ])("workspace formats: %s", (_case, categories, formats) => {
    expect(workspaceFormats(categories)).toEqual(formats);
  });

  it("a task is offered the built-in formats first, then the workspace's new ones", () => {
    expect(formatsOffered(catalogue)).toEqual(["Feed", "Carrossel", "Reels", "Story", "Cardápio", "Flyer A5"]);
    expect(formatsOffered([])).toEqual(["Feed", "Carrossel", "Reels", "Story"]);
  });

  it("platforms come from the visible Plataformas category", () => {
    expect(platformsOffered(catalogue)).toEqual(["Instagram", "Kwai"]);
  });
});

describe("base hours and service edits", () => {
  it.each([
    ["8", 8],
    [" 12 ", 12],
    [1, 1],
    ["0", undefined],
    ["-2", undefined],
    ["1.5", undefined],
    ["abc", undefined],
    ["", undefined],
  ])("typed hours %j read as %j", (typed, hours) => {
    expect(parseBaseHours(typed)).toBe(hours);
  });

  const feed = { name: "Feed", baseHours: 4 };
  it.each([
    ["only the changed hours", feed, "Feed", "6", { baseHours: 6 }],
    ["only the changed name, trimmed", feed, " Post ", "4", { name: "Post" }],
    ["hours 0 keep the old value", feed, "Feed", "0", undefined],
    ["an empty name keeps the old one", feed, "  ", "5", { baseHours: 5 }],
    ["a fixed service keeps its name", { ...feed, isSystem: true }, "Outro", "7", { baseHours: 7 }],
  ])("%s", (_case, current, name, hours, changes) => {
    expect(serviceEdit(current, name, hours)).toEqual(changes);
  });
});

describe("category deletion and the local copy", () => {
  it("asks with the number of services that go with the category", () => {
    expect(deleteCategoryQuestion(3)).toEqual({ text: "Excluir categoria e {n} servico(s)?", params: { n: 3 } });
    expect(deleteCategoryQuestion(0)).toEqual({ text: "Excluir categoria?" });
  });

  it("adds, changes and removes a service only in its own category", () => {
    const list = [category("a", "A", [service("s1", "Feed")]), category("b", "B", [])];
    const added = appendService(list, { id: "s2", name: "Story", baseHours: 2, categoryId: "b" });
    expect(added.map((c) => c.services.map((s) => s.name))).toEqual([["Feed"], ["Story"]]);
    expect(patchService(added, "s2", { hidden: true })[1]!.services[0]!.hidden).toBe(true);
    expect(dropService(added, "s1").map((c) => c.services.length)).toEqual([0, 1]);
    expect(list[1]!.services).toEqual([]); // never mutated
  });
});
