import { describe, expect, it } from "vitest";
import { absenceDate, absenceDays, checkRequest, daysText, dayToInstant, hasSkill, presetChoices, reassignmentsOf } from "./model";
import type { ImpactedTask } from "./types";

describe("absence dates", () => {
  it.each([
    ["the same day counts 1 day", "2026-06-01T00:00:00.000Z", "2026-06-01T00:00:00.000Z", 1],
    ["1 to 3 June counts 3 days", "2026-06-01T00:00:00.000Z", "2026-06-03T00:00:00.000Z", 3],
    ["an end before the start still counts 1", "2026-06-05T00:00:00.000Z", "2026-06-01T00:00:00.000Z", 1],
    ["half a day past midnight rounds to the nearer day", "2026-06-01T00:00:00.000Z", "2026-06-02T13:00:00.000Z", 3],
    ["across the month end", "2026-01-30T00:00:00.000Z", "2026-02-02T00:00:00.000Z", 4],
    ["unreadable dates count 1", "x", "y", 1],
  ])("%s", (_case, start, end, days) => {
    expect(absenceDays(start, end)).toBe(days);
  });

  it("says dia for one and dias for more", () => {
    expect([daysText(1), daysText(3)]).toEqual([
      { text: "{n} dia", params: { n: 1 } },
      { text: "{n} dias", params: { n: 3 } },
    ]);
  });

  it.each([
    ["2026-06-01", "2026-06-01T00:00:00.000Z"],
    ["2026-02-30", undefined],
    ["", undefined],
    ["01/06/2026", undefined],
  ])("the day %j is sent as %j", (day, instant) => {
    expect(dayToInstant(day)).toBe(instant);
  });

  it("shows the stored UTC day whatever the local zone", () => {
    expect(absenceDate("2026-06-01T00:00:00.000Z")).toBe("01/06/2026");
    expect(absenceDate("nope")).toBe("—");
  });

  it.each([
    ["no end date", "2026-06-01", "", "", { ok: false, reason: "missing" }],
    ["end before start", "2026-06-03", "2026-06-01", "", { ok: false, reason: "endBeforeStart" }],
    [
      "a blank reason is left out",
      "2026-06-01",
      "2026-06-03",
      "   ",
      { ok: true, days: 3, body: { startDate: "2026-06-01T00:00:00.000Z", endDate: "2026-06-03T00:00:00.000Z" } },
    ],
    [
      "a reason travels trimmed",
      "2026-06-01",
      "2026-06-01",
      " viagem ",
      { ok: true, days: 1, body: { startDate: "2026-06-01T00:00:00.000Z", endDate: "2026-06-01T00:00:00.000Z", reason: "viagem" } },
    ],
  ])("request form: %s", (_case, start, end, reason, result) => {
    expect(checkRequest(start, end, reason)).toEqual(result);
  });
});

describe("hand-over to substitutes", () => {
  const task = (taskId: string, substitutes: string[], requiredSkill: string | null = "motion"): ImpactedTask => ({
    taskId,
    title: taskId,
    status: "IN_CREATION",
    requiredSkill,
    suggestedSubstitutes: substitutes.map((userId, i) => ({ userId, name: userId, matchedSkill: i === 0 ? requiredSkill : null })),
  });
  const tasks = [task("t1", ["ana", "bia"]), task("t2", []), task("t3", ["caio"])];

  it("presets the first suggestion and sends none for a card without suggestions", () => {
    const choices = presetChoices(tasks);
    expect(choices).toEqual({ t1: "ana", t3: "caio" });
    expect(reassignmentsOf(tasks, { ...choices, t1: "bia" })).toEqual([
      { taskId: "t1", newAssigneeUserId: "bia" },
      { taskId: "t3", newAssigneeUserId: "caio" },
    ]);
  });

  it("a substitute is compatible when the server matched the card's skill", () => {
    const [first, second] = tasks[0]!.suggestedSubstitutes;
    expect([hasSkill(tasks[0]!, first), hasSkill(tasks[0]!, second), hasSkill(task("t9", [], null), undefined)]).toEqual([true, false, true]);
  });
});
