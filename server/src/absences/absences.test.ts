import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { makeHarness, type Harness } from "../testing/harness.ts";
import { impactOf, type Candidate, type CandidateTask } from "./impact.ts";

let h: Harness;
beforeEach(async () => {
  h = await makeHarness();
});
afterEach(async () => {
  await h.close();
});

// Far from the seeded cards, which are dated around the harness clock.
const JUNE_1 = "2030-06-01T00:00:00.000Z";
const JUNE_3 = "2030-06-03T00:00:00.000Z";

async function task(id: string, meta: Record<string, unknown>, status = "IN_CREATION"): Promise<void> {
  await h.engine.db
    .insertInto("tasks")
    .values({ id, workspace_id: "ws-aurora", title: id, status, client_name: null, meta_json: JSON.stringify(meta), created_at: h.clock.now, updated_at: h.clock.now })
    .execute();
}

async function request(token: string, body: Record<string, unknown> = { startDate: JUNE_1, endDate: JUNE_3, reason: "viagem" }): Promise<string> {
  const answer = await h.call("POST", "/absences", { token, body });
  expect(answer.statusCode).toBe(200);
  return (answer.json() as { id: string }).id;
}

describe("requesting time off", () => {
  it("is for the caller only; the owner sees it pending, the member sees it as theirs", async () => {
    const marina = await h.tokenOf("member");
    const withOtherUser = await h.call("POST", "/absences", { token: marina, body: { startDate: JUNE_1, endDate: JUNE_3, userId: "user-diego" } });
    expect(withOtherUser.statusCode).toBe(400);
    await request(marina);
    const mine = (await h.call("GET", "/me/absences", { token: marina })).json();
    expect(mine).toEqual([{ id: expect.any(String), userId: "user-marina", userName: "Marina Lopes", startDate: JUNE_1, endDate: JUNE_3, reason: "viagem", status: "REQUESTED" }]);
    const olivia = await h.tokenOf("owner");
    expect((await h.call("GET", "/workspaces/ws-aurora/absences", { token: olivia })).json()).toEqual(mine);
    expect((await h.call("GET", "/workspaces/ws-aurora/absences", { token: marina })).statusCode).toBe(403);
  });

  it.each([
    ["an end before the start", { startDate: JUNE_3, endDate: JUNE_1 }],
    ["a text that is not a date", { startDate: "amanhã", endDate: JUNE_3 }],
    ["more than a year", { startDate: JUNE_1, endDate: "2031-07-01T00:00:00.000Z" }],
  ])("refuses %s", async (_case, body) => {
    const token = await h.tokenOf("member");
    expect((await h.call("POST", "/absences", { token, body })).statusCode).toBe(400);
    expect(await h.count("absences")).toBe(0);
  });
});

describe("approval with hand-over", () => {
  it("hands the member's open cards in the period to the chosen substitutes and marks them as cover", async () => {
    await task("due-inside", { date: "2030-06-02", assignees: ["user-marina"], type: "PRINT", urgent: true });
    await task("due-after", { date: "2030-06-08", assignees: ["user-marina", "user-olivia"] });
    await task("too-late", { date: "2030-06-20", assignees: ["user-marina"] });
    await task("done", { date: "2030-06-02", assignees: ["user-marina"] }, "APPROVED");
    await task("someone-else", { date: "2030-06-02", assignees: ["user-diego"] });
    const marina = await h.tokenOf("member");
    const id = await request(marina);
    const olivia = await h.tokenOf("owner");

    const impact = (await h.call("GET", `/absences/${id}/impact`, { token: olivia })).json() as { tasks: { taskId: string; urgency: string; requiredSkill: string; suggestedSubstitutes: { userId: string; matchedSkill: string | null }[] }[] };
    expect(impact.tasks.map((t) => [t.taskId, t.urgency, t.requiredSkill])).toEqual([
      ["due-inside", "URGENT", "Designer gráfico"],
      ["due-after", "NORMAL", "Social media"],
    ]);
    // The designer has the print skill; nobody else does.
    expect(impact.tasks[0]!.suggestedSubstitutes.map((s) => [s.userId, s.matchedSkill])).toEqual([
      ["user-diego", "Designer gráfico"],
      ["user-olivia", null],
    ]);

    const refused = await h.call("POST", `/absences/${id}/approve-handoff`, { token: olivia, body: { reassignments: [{ taskId: "too-late", newAssigneeUserId: "user-diego" }] } });
    expect(refused.statusCode).toBe(400);

    const approved = await h.call("POST", `/absences/${id}/approve-handoff`, {
      token: olivia,
      body: { reassignments: [{ taskId: "due-inside", newAssigneeUserId: "user-diego" }, { taskId: "due-after", newAssigneeUserId: "user-diego" }] },
    });
    expect(approved.json()).toEqual({ reassignedCount: 2 });
    const metas = await h.engine.db.selectFrom("tasks").select(["id", "meta_json"]).where("id", "in", ["due-inside", "due-after", "too-late"]).orderBy("id").execute();
    expect(metas.map((row) => [row.id, JSON.parse(row.meta_json).assignees, JSON.parse(row.meta_json).absenceCover?.toUserId])).toEqual([
      ["due-after", ["user-diego", "user-olivia"], "user-diego"],
      ["due-inside", ["user-diego"], "user-diego"],
      ["too-late", ["user-marina"], undefined],
    ]);
    expect((await h.call("GET", "/me/absences", { token: marina })).json()).toMatchObject([{ status: "APPROVED" }]);
    expect((await h.call("POST", `/absences/${id}/reject`, { token: olivia })).statusCode).toBe(409);
  });

  it("only a manager of the member's team decides; a refusal moves no card", async () => {
    await task("due-inside", { date: "2030-06-02", assignees: ["user-marina"] });
    const marina = await h.tokenOf("member");
    const id = await request(marina);
    const diego = await h.tokenOf("designer");
    for (const [method, url] of [
      ["GET", `/absences/${id}/impact`],
      ["POST", `/absences/${id}/reject`],
      ["POST", `/absences/${id}/approve-handoff`],
    ] as const) {
      expect((await h.call(method, url, { token: diego, body: method === "POST" ? { reassignments: [] } : undefined })).statusCode).toBe(403);
    }
    expect((await h.call("POST", `/absences/${id}/reject`, { token: marina })).statusCode).toBe(403);
    const olivia = await h.tokenOf("owner");
    expect((await h.call("POST", `/absences/${id}/reject`, { token: olivia })).statusCode).toBe(200);
    const meta = await h.engine.db.selectFrom("tasks").select("meta_json").where("id", "=", "due-inside").executeTakeFirstOrThrow();
    expect(JSON.parse(meta.meta_json).assignees).toEqual(["user-marina"]);
    expect((await h.call("GET", "/workspaces/ws-aurora/absences", { token: olivia })).json()).toEqual([]);
  });
});

describe("impact selection", () => {
  const card = (id: string, date: string | undefined, extra: Partial<CandidateTask> = {}): CandidateTask => ({
    id,
    workspaceId: "w",
    title: id,
    status: "IN_CREATION",
    meta: { date, assignees: ["u"] },
    ...extra,
  });
  const people: Candidate[] = [
    { userId: "a", name: "Ana", workspaceId: "w", skills: ["Social media"], load: 5 },
    { userId: "b", name: "Bia", workspaceId: "w", skills: [], load: 0 },
    { userId: "c", name: "Caio", workspaceId: "w", skills: ["social MEDIA"], load: 1 },
    { userId: "d", name: "Duda", workspaceId: "other", skills: ["Social media"], load: 0 },
  ];
  const period = { userId: "u", startAt: Date.parse(JUNE_1), endAt: Date.parse(JUNE_3) };

  it("keeps cards due from the start to a week after the end, earliest first", () => {
    const tasks = [card("after-week", "2030-06-11"), card("last-day-of-week", "2030-06-10"), card("start", "2030-06-01"), card("before", "2026-05-31"), card("undated", undefined)];
    expect(impactOf(period, tasks, people).map((t) => t.taskId)).toEqual(["start", "last-day-of-week"]);
  });

  it("suggests people of the card's workspace with the skill first, then the least loaded", () => {
    const [impact] = impactOf(period, [card("c1", "2030-06-02")], people);
    expect(impact!.suggestedSubstitutes.map((s) => s.userId)).toEqual(["c", "a", "b"]);
  });
});
