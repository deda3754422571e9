import { describe, expect, it } from "vitest";
import type { RoleView } from "../../workspace/types";
import { badgeText, DEFAULT_OPEN_GROUPS, isRestrictedFor, mergeOpenGroups, shownGroups, shownTopItems } from "./navItems";

function shownLabels(roleView: RoleView, instagram: boolean): string[] {
  const context = { roleView, instagram };
  return [...shownTopItems(context), ...shownGroups(context).flatMap((group) => group.items)].map((item) => item.label);
}

describe("navigation gates per role view", () => {
  const top = ["Caixa de entrada", "Meu Trabalho", "Tarefas"];
  const team = ["Chats", "Membros", "Ausências"];
  const tools = ["Formulários", "Flow", "Portal do Cliente", "Automações"];
  it.each<[RoleView, boolean, string[]]>([
    ["OWNER", true, [...top, "Planejamento", "Calendário", "Agendamentos", "Reuniões", ...tools, "Clientes", "Relatórios", ...team]],
    ["OWNER", false, [...top, "Planejamento", "Calendário", "Reuniões", ...tools, "Clientes", "Relatórios", ...team]],
    ["PLANNER", true, [...top, "Planejamento", "Calendário", "Reuniões", ...tools, ...team]],
    ["DESIGNER", true, [...top, "Reuniões", ...team]],
  ])("%s (Instagram feature %s) sees exactly its items", (roleView, instagram, expected) => {
    expect(shownLabels(roleView, instagram)).toEqual(expected);
  });

  it.each<[RoleView, string[]]>([
    ["OWNER", ["estrategia", "ferramentas", "negocios", "equipe"]],
    ["PLANNER", ["estrategia", "ferramentas", "equipe"]],
    ["DESIGNER", ["estrategia", "equipe"]],
  ])("%s sees only groups with a shown item", (roleView, keys) => {
    expect(shownGroups({ roleView, instagram: true }).map((group) => group.key)).toEqual(keys);
  });

  it.each<[RoleView, string, boolean]>([
    ["PLANNER", "/clients", true],
    ["PLANNER", "/carteira", true],
    ["DESIGNER", "/reports", true],
    ["DESIGNER", "/agendamentos", true],
    ["DESIGNER", "/clients/123", false],
    ["DESIGNER", "/team", false],
    ["OWNER", "/clients", false],
    ["OWNER", "/carteira", false],
  ])("%s on %s is restricted: %s", (roleView, path, restricted) => {
    expect(isRestrictedFor(roleView, path)).toBe(restricted);
  });
});

describe("stored open groups", () => {
  it.each<[string, string | undefined, Partial<typeof DEFAULT_OPEN_GROUPS>]>([
    ["nothing stored", undefined, {}],
    ["a known key and a foreign numeric key", JSON.stringify({ negocios: true, sidebar: 1 }), { negocios: true }],
    ["non-boolean values of known keys", JSON.stringify({ equipe: 0, estrategia: "false", ferramentas: null }), {}],
    ["closing an open group", JSON.stringify({ estrategia: false }), { estrategia: false }],
    ["an array", "[true, false]", {}],
    ["broken JSON", "{negocios: true", {}],
    ["a JSON string", '"negocios"', {}],
  ])("%s", (_name, stored, changes) => {
    expect(mergeOpenGroups(stored)).toEqual({ ...DEFAULT_OPEN_GROUPS, ...changes });
  });
});

describe("badge text", () => {
  it.each<[number, string | undefined]>([
    [0, undefined],
    [-1, undefined],
    [Number.NaN, undefined],
    [1, "1"],
    [9, "9"],
    [10, "9+"],
    [250, "9+"],
  ])("%s reads %s", (count, text) => {
    expect(badgeText(count)).toBe(text);
  });
});

describe("navigation texts", () => {
  // Labels reach translate through a variable, so the literal scan of the dictionaries test cannot see them.
  it("every label and group name has an English and a Spanish entry", async () => {
    const { default: en } = await import("../../shell/i18n/en");
    const { default: es } = await import("../../shell/i18n/es");
    const { NAV_GROUPS, TOP_ITEMS } = await import("./navItems");
    const { starHint } = await import("../shell/reviewModel");
    const texts = [
      ...TOP_ITEMS.map((item) => item.label),
      ...NAV_GROUPS.flatMap((group) => [group.label, ...group.items.map((item) => item.label)]),
      ...["Inbox", "Chat"],
      ...[0, 1, 3, 5].map(starHint),
    ];
    expect(texts.filter((text) => !Object.hasOwn(en, text) || !Object.hasOwn(es, text))).toEqual([]);
  });
});
