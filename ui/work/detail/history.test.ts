// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { actorName, appendHistory, entryId, historyKey, readHistory } from "./history";

afterEach(() => localStorage.clear());

describe("the local change log", () => {
  it("appends under kestrel_history_ + task id and reads back oldest first", () => {
    appendHistory("t1", { actor: "Ana", action: "Título editado", at: "2026-12-16T10:00:00.000Z" });
    const log = appendHistory("t1", { actor: "Ana", action: "Marcada como Urgente", at: "2026-12-16T10:01:00.000Z" });
    expect(log.map((entry) => entry.action)).toEqual(["Título editado", "Marcada como Urgente"]);
    expect(readHistory("t1")).toEqual(log);
    expect(historyKey("t1")).toBe("kestrel_history_t1");
    expect(readHistory("t2")).toEqual([]);
  });

  it.each([["not json"], ['{"id":"x"}'], ['[{"id":"a","actor":"A","action":"ok","at":"x"},{"id":1},null]']])("survives a damaged store (%s)", (raw) => {
    localStorage.setItem(historyKey("t1"), raw);
    expect(() => appendHistory("t1", { actor: "Ana", action: "novo", at: "x" })).not.toThrow();
    expect(readHistory("t1").every((entry) => typeof entry.id === "string")).toBe(true);
    expect(readHistory("t1").at(-1)?.action).toBe("novo");
  });

  it("entry ids are seven base-36 characters", () => {
    const values = [0, 0.999, 0.5, 0.1, 0.2, 0.3, 0.4];
    let i = 0;
    expect(entryId(() => values[i++]!)).toBe("0zi37ae");
    expect(entryId()).toMatch(/^[0-9a-z]{7}$/);
  });

  it.each([
    ["  Ana Lima ", "Ana Lima"],
    ["   ", "Você"],
    [undefined, "Você"],
  ])("the actor of %j is %j", (name, actor) => {
    expect(actorName(name, "Você")).toBe(actor);
  });
});
