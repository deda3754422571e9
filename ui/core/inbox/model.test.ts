import { describe, expect, it } from "vitest";
import {
  ageGroupOf,
  ageText,
  categoryOf,
  channelOn,
  countItems,
  flipChannel,
  groupCatalog,
  groupItems,
  narrowItems,
  originText,
  requiresAction,
  workspaceChoices,
} from "./model";
import { item, ptText } from "./testing";

// Wednesday 16 December 2026, 15:00 local time.
const NOW = new Date(2026, 11, 16, 15, 0, 0);
const at = (daysBack: number, hour = 12, minute = 0) => new Date(2026, 11, 16 - daysBack, hour, minute).toISOString();
/** One millisecond before local midnight `daysBack` days ago. */
const justBefore = (daysBack: number) => new Date(new Date(2026, 11, 16 - daysBack).getTime() - 1).toISOString();

describe("category and action", () => {
  it.each([
    ["system.maintenance", undefined, "system"],
    ["billing.invoice_due", undefined, "system"],
    ["Billing.Approval", undefined, "system"],
    ["task.approved", undefined, "approval"],
    ["tarefa.aprovada", undefined, "approval"],
    ["task.assigned", undefined, "responsible"],
    ["tarefa.atribuida", undefined, "responsible"],
    ["comment.mention", "Ana", "responsible"],
    ["comment.mention", undefined, "other"],
    ["workspace.invite", undefined, "other"],
  ])("type %s (responsible %s) is %s", (type, responsibleName, expected) => {
    expect(categoryOf({ type, responsibleName })).toBe(expected);
  });

  it.each([
    [{ type: "workspace.invite" }, true],
    [{ type: "task.sent_for_approval" }, true],
    [{ type: "comment.mention", priority: "HIGH" }, true],
    [{ type: "comment.mention", priority: "CRITICAL" }, true],
    [{ type: "comment.mention", priority: "LOW" }, false],
    [{ type: "task.assigned" }, false],
  ])("%o requires action: %s", (fields, expected) => {
    expect(requiresAction(item(fields))).toBe(expected);
  });
});

describe("grouping by age with a fixed clock", () => {
  it.each([
    [at(0, 0, 0), "today"],
    [at(0, 14, 59), "today"],
    [justBefore(0), "week"],
    [at(7, 0, 0), "week"],
    [justBefore(7), "lastWeek"],
    [at(14, 0, 0), "lastWeek"],
    [justBefore(14), "older"],
    ["not a date", "older"],
  ])("created %s falls in %s", (createdAt, expected) => {
    expect(ageGroupOf(createdAt, NOW)).toBe(expected);
  });

  it("keeps the groups' order and the server's order inside, leaving empty groups out", () => {
    const items = [item({ id: "old", createdAt: at(30) }), item({ id: "t1", createdAt: at(0, 9) }), item({ id: "w", createdAt: at(3) }), item({ id: "t2", createdAt: at(0, 10) })];
    const sections = groupItems(items, NOW);
    expect(sections.map((s) => [s.group, s.rows.map((r) => (r.kind === "item" ? r.item.id : r.key))])).toEqual([
      ["today", ["t1", "t2"]],
      ["week", ["w"]],
      ["older", ["old"]],
    ]);
  });

  it("collapses three or more consecutive assignments by one actor into a run, but not two", () => {
    const assign = (id: string, actorName: string) => item({ id, type: "task.assigned", actorName, createdAt: at(0, 10) });
    const items = [
      assign("a1", "Ana"),
      assign("a2", "Ana"),
      assign("a3", "Ana"),
      assign("a4", "Ana"),
      assign("b1", "Bia"),
      assign("b2", "Bia"),
      item({ id: "m", type: "comment.mention", actorName: "Bia", createdAt: at(0, 10) }),
      assign("b3", "Bia"),
    ];
    const rows = groupItems(items, NOW)[0]!.rows;
    expect(rows.map((r) => (r.kind === "run" ? `run ${r.actorName} ${r.items.length}` : r.item.id))).toEqual(["run Ana 4", "b1", "b2", "m", "b3"]);
  });

  it("does not join a run across age groups", () => {
    const items = [0, 0, 1, 1].map((days, i) => item({ id: `x${i}`, type: "task.assigned", actorName: "Ana", createdAt: at(days) }));
    expect(groupItems(items, NOW).every((s) => s.rows.every((r) => r.kind === "item"))).toBe(true);
  });
});

describe("ages", () => {
  it.each([
    [new Date(NOW.getTime() - 30_000), "agora"],
    [new Date(NOW.getTime() - 5 * 60_000), "5min"],
    [new Date(NOW.getTime() - 59 * 60_000), "59min"],
    [new Date(NOW.getTime() - 3 * 3_600_000), "3h"],
    [new Date(NOW.getTime() - 2 * 86_400_000), "2d"],
    [new Date(2026, 10, 3, 12), "3 de nov."],
    [new Date(NOW.getTime() + 60_000), "agora"],
  ])("%s reads %s", (created, expected) => {
    expect(ageText(created.toISOString(), NOW, ptText)).toBe(expected);
  });
});

describe("counts, filters and search", () => {
  const fresh = new Set(["n1", "n2"]);
  const items = [
    item({ id: "n1", type: "task.assigned", workspaceId: "w1", workspaceName: "Zeta" }),
    item({ id: "n2", type: "workspace.invite", workspaceId: "w2" }),
    item({ id: "r", type: "task.approved", actorName: "Carla Dias", body: "Peça aprovada", workspaceId: "w1", workspaceName: "Zeta" }),
    item({ id: "arch", type: "task.assigned", archivedAt: "2026-12-15T10:00:00Z" }),
  ];

  it("counts new, assigned and action items leaving the archived out", () => {
    expect(countItems(items, fresh, false)).toEqual({ fresh: 2, responsible: 1, action: 2, archived: 0 });
    expect(countItems([items[3]!], fresh, true)).toEqual({ fresh: 0, responsible: 0, action: 0, archived: 1 });
  });

  it("offers each workspace that occurs, named by the item, the known list or a default, sorted", () => {
    expect(workspaceChoices(items, [{ id: "w2", name: "Alfa" }], ptText)).toEqual([
      { id: "w2", name: "Alfa" },
      { id: "w1", name: "Zeta" },
    ]);
    expect(workspaceChoices([item({ workspaceId: "w9" })], [], ptText)).toEqual([{ id: "w9", name: "Workspace" }]);
    expect(workspaceChoices([item()], [], ptText)).toEqual([]);
  });

  it.each([
    ["", "", ["n1", "n2", "r", "arch"]],
    ["w1", "", ["n1", "r"]],
    ["", "  CARLA ", ["r"]],
    ["", "zeta", ["n1", "r"]],
    ["", "aprovada", ["r"]],
    ["w2", "aprovada", []],
  ])("workspace %j and search %j keep %j", (workspaceId, search, expected) => {
    expect(narrowItems(items, workspaceId, search, [], ptText).map((i) => i.id)).toEqual(expected);
  });

  it("names the origin: system for billing, else the workspace, else the product", () => {
    expect(originText(item({ type: "billing.overdue" }), "Zeta", ptText)).toBe("Talvora · Sistema");
    expect(originText(item(), "Zeta", ptText)).toBe("Zeta");
    expect(originText(item(), undefined, ptText)).toBe("Talvora");
  });
});

describe("preferences", () => {
  it("counts a missing type or channel as on, only false as off", () => {
    const prefs = { "task.assigned": { windows: false }, "task.approved": {} };
    expect(channelOn(prefs, "task.assigned", "windows")).toBe(false);
    expect(channelOn(prefs, "task.assigned", "email")).toBe(true);
    expect(channelOn(prefs, "task.approved", "windows")).toBe(true);
    expect(channelOn(prefs, "other", "android")).toBe(true);
  });

  it("flips one channel and writes the type's others as they were", () => {
    expect(flipChannel({}, "t", "email")).toEqual({ t: { email: false, windows: true, android: true } });
    expect(flipChannel({ t: { email: false, android: false } }, "t", "email")).toEqual({ t: { email: true, windows: true, android: false } });
  });

  it("orders the groups Aprovações, Tarefas, Workspace, then the rest as they come", () => {
    const entry = (key: string, group: string) => ({ key, group, label: key });
    const groups = groupCatalog([entry("a", "Outros"), entry("b", "Workspace"), entry("c", "Tarefas"), entry("d", "Extra"), entry("e", "Aprovações"), entry("f", "Tarefas")]);
    expect(groups.map((g) => [g.group, g.entries.map((e) => e.key).join("")])).toEqual([
      ["Aprovações", "e"],
      ["Tarefas", "cf"],
      ["Workspace", "b"],
      ["Outros", "a"],
      ["Extra", "d"],
    ]);
  });
});
