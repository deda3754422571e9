import { describe, expect, it } from "vitest";
import { boardTask, ptText } from "../../tasks/testing";
import { automationState, blockerCandidates, readiness, type AutomationState, type ReadyLevel } from "./summary";

describe("publication automation", () => {
  it.each<[string, string, string[], boolean, AutomationState]>([
    ["feed format, Instagram, connected client", "Carrossel", ["Instagram"], true, "auto"],
    ["feed format without Instagram", "Reels", ["TikTok"], true, "noInstagram"],
    ["feed format and Instagram, client not connected", "Feed", ["Instagram"], false, "notConnected"],
    ["only a story", "Story", ["Instagram"], true, "off"],
    ["no format", "", ["Instagram"], true, "off"],
    ["a feed format among others", "Flyer, Feed", ["instagram"], true, "auto"],
  ])("%s", (_name, format, socials, connected, state) => {
    expect(automationState({ format, socials }, connected)).toBe(state);
  });
});

describe("ready for production", () => {
  const facts = { client: "Padaria", clientConnected: true, instagram: true, assigneeNames: ["Ana"] };
  const levels = (items: { level: ReadyLevel }[]) => items.map((item) => item.level);

  it("a complete card with automatic posting counts five of five, with the details spelled out", () => {
    const items = readiness({ format: "Feed, Story", socials: ["Instagram"], dueAt: "2026-12-20T00:00:00.000Z", postDate: "2026-12-22" }, facts, ptText);
    expect(levels(items)).toEqual(["ok", "ok", "ok", "ok", "ok"]);
    expect(items.map((item) => item.detail)).toEqual(["Padaria", "Feed · Story", "entrega 20/12/2026 · postagem 22/12/2026", "Ana", "Instagram conectado"]);
  });

  it("an empty card says what is missing; publication is off without a feed format", () => {
    const items = readiness({ format: "", socials: [] }, { client: undefined, clientConnected: false, instagram: true, assigneeNames: [] }, ptText);
    expect(levels(items)).toEqual(["missing", "missing", "missing", "missing", "off"]);
    expect(items.map((item) => item.detail)).toEqual(["selecione um cliente", "escolha na seção Tipo de tarefa", "defina prazo e/ou postagem", "ninguém atribuído", "sem postagem automática"]);
  });

  it.each<[string, Partial<typeof facts>, string[], ReadyLevel]>([
    ["Instagram feature off", { instagram: false }, ["Instagram"], "off"],
    ["Instagram not among the platforms", {}, ["TikTok"], "warn"],
    ["client not connected", { clientConnected: false }, ["Instagram"], "warn"],
  ])("publication with a feed format: %s", (_name, over, socials, level) => {
    expect(readiness({ format: "Reels", socials }, { ...facts, ...over }, ptText)[4]!.level).toBe(level);
  });

  it("either date alone counts as dates set", () => {
    expect(readiness({ format: "", socials: [], postDate: "2026-12-22" }, facts, ptText)[2]).toMatchObject({ level: "ok", detail: "postagem 22/12/2026" });
  });
});

describe("cards offered as blockers", () => {
  const me = boardTask({ id: "me", title: "Post", blockedBy: ["a"] });
  const all = [
    me,
    boardTask({ id: "a", title: "Logo novo" }),
    boardTask({ id: "b", title: "Cardápio", clients: ["Café São João"] }),
    boardTask({ id: "c", title: "Waits for me", blockedBy: ["me"] }),
    boardTask({ id: "d", title: "Cardápio antigo", deletedAt: "2026-12-01T00:00:00.000Z" }),
    boardTask({ id: "e", title: "Banner" }),
  ];
  it.each([
    ["", ["b", "e"]],
    ["CARDÁPIO", ["b"]],
    ["sao joao", ["b"]],
    ["logo", []],
  ])("the query %j offers %j (never itself, a blocker, a card it blocks or a deleted one)", (query, ids) => {
    expect(blockerCandidates(me, all, query).map((task) => task.id)).toEqual(ids);
  });
});
