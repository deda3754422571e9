import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { TaskEvent } from "../events.ts";
import { makeHarness, type Harness } from "../testing/harness.ts";

const OWNER = ["olivia@aurora.test", "Aurora#Dono1"] as const;
const DESIGNER = ["diego@aurora.test", "Aurora#Design1"] as const;
const MEMBER = ["marina@aurora.test", "Aurora#Membro1"] as const;

type Item = { id: string; type: string; title: string | null; body: string; readAt: string | null; archivedAt: string | null; createdAt: string; workspaceId: string | null; workspaceName: string | null; actorName: string | null; ctaUrl: string | null };

let h: Harness;
let owner: string;
let designer: string;
beforeEach(async () => {
  h = await makeHarness();
  owner = (await h.signIn(...OWNER)).token;
  designer = (await h.signIn(...DESIGNER)).token;
});
afterEach(async () => {
  await h.close();
});

async function addItem(email: string, body: string): Promise<string> {
  const answer = await h.call("POST", "/__test__/inbox-item", { body: { email, body, workspaceId: "ws-aurora" } });
  expect(answer.statusCode).toBe(200);
  return (answer.json() as { id: string }).id;
}

const list = async (token: string, archived = false) => (await h.call("GET", `/me/inbox${archived ? "?archived=1" : ""}`, { token })).json() as Item[];
const unread = async (token: string) => ((await h.call("GET", "/me/inbox/unread-count", { token })).json() as { unread: number }).unread;

describe("inbox routes need a session", () => {
  it.each([
    ["GET", "/me/inbox"],
    ["GET", "/me/inbox/unread-count"],
    ["POST", "/me/inbox/x/read"],
    ["POST", "/me/inbox/read-all"],
    ["POST", "/me/inbox/x/archive"],
    ["GET", "/me/notification-settings"],
    ["PUT", "/me/notification-settings"],
  ] as const)("%s %s answers 401 without a token", async (method, url) => {
    expect((await h.call(method, url, { body: {} })).statusCode).toBe(401);
  });
});

describe("a user's own items", () => {
  it("lists newest first with the workspace, counts unread, and keeps archived items apart", async () => {
    await addItem(DESIGNER[0], "primeiro");
    h.clock.now += 1000;
    const second = await addItem(DESIGNER[0], "segundo");
    const items = await list(designer);
    expect(items.map((i) => i.body)).toEqual(["segundo", "primeiro"]);
    expect(items[0]).toMatchObject({ readAt: null, archivedAt: null, workspaceId: "ws-aurora", workspaceName: expect.any(String) as string, createdAt: new Date(h.clock.now).toISOString() });
    expect(await unread(designer)).toBe(2);

    expect((await h.call("POST", `/me/inbox/${second}/archive`, { token: designer, body: {} })).statusCode).toBe(200);
    expect((await list(designer)).map((i) => i.body)).toEqual(["primeiro"]);
    expect(await list(designer, true)).toMatchObject([{ id: second, archivedAt: new Date(h.clock.now).toISOString() }]);
    // An archived item no longer counts, though it was never read.
    expect(await unread(designer)).toBe(1);
  });

  it("reads one, then all; read-all leaves other users' items alone", async () => {
    const [a] = [await addItem(DESIGNER[0], "a"), await addItem(DESIGNER[0], "b")];
    await addItem(OWNER[0], "do dono");
    expect((await h.call("POST", `/me/inbox/${a}/read`, { token: designer, body: {} })).statusCode).toBe(200);
    expect(await unread(designer)).toBe(1);
    expect((await list(designer)).find((i) => i.id === a)?.readAt).toBe(new Date(h.clock.now).toISOString());
    expect((await h.call("POST", "/me/inbox/read-all", { token: designer, body: {} })).statusCode).toBe(200);
    expect(await unread(designer)).toBe(0);
    expect(await unread(owner)).toBe(1);
  });

  it("never shows, reads or archives another user's item", async () => {
    const ownersItem = await addItem(OWNER[0], "só do dono");
    expect(await list(designer)).toEqual([]);
    for (const action of ["read", "archive"]) {
      expect((await h.call("POST", `/me/inbox/${ownersItem}/${action}`, { token: designer, body: {} })).statusCode).toBe(404);
    }
    expect((await h.call("POST", "/me/inbox/nada/read", { token: designer, body: {} })).statusCode).toBe(404);
    expect(await list(owner)).toMatchObject([{ id: ownersItem, readAt: null, archivedAt: null }]);
  });

  it("the unread test control sets the count the bell reads", async () => {
    await h.call("POST", "/__test__/inbox-unread", { body: { email: DESIGNER[0], count: 3 } });
    expect(await unread(designer)).toBe(3);
    await h.call("POST", "/__test__/inbox-unread", { body: { email: DESIGNER[0], count: 0 } });
    expect(await unread(designer)).toBe(0);
  });
});

describe("notification preferences", () => {
  it("gives the catalogue with its groups and round-trips the preferences per user", async () => {
    const first = (await h.call("GET", "/me/notification-settings", { token: designer })).json() as { catalog: { key: string; group: string; label: string }[]; prefs: object };
    expect(first.prefs).toEqual({});
    expect(new Set(first.catalog.map((e) => e.group))).toEqual(new Set(["Aprovações", "Tarefas", "Workspace"]));
    expect(first.catalog.map((e) => e.key)).toEqual(expect.arrayContaining(["task.assigned", "task.mentioned", "task.approval_requested", "task.approved", "task.changes_requested"]));

    const prefs = { "task.assigned": { windows: false, email: true }, "task.approved": { android: false } };
    const saved = await h.call("PUT", "/me/notification-settings", { token: designer, body: { prefs: { ...prefs, "made.up": { email: false } } } });
    expect(saved.json()).toEqual({ prefs });
    expect(((await h.call("GET", "/me/notification-settings", { token: designer })).json() as { prefs: object }).prefs).toEqual(prefs);
    expect(((await h.call("GET", "/me/notification-settings", { token: owner })).json() as { prefs: object }).prefs).toEqual({});
  });

  it.each([
    ["a channel that is not a switch", { "task.assigned": { windows: "no" } }],
    ["an unknown channel", { "task.assigned": { fax: true } }],
    ["not an object", "all"],
  ])("refuses %s", async (_, prefs) => {
    expect((await h.call("PUT", "/me/notification-settings", { token: designer, body: { prefs } })).statusCode).toBe(400);
  });
});

describe("items from task events", () => {
  const emitted = (type: TaskEvent["type"]): TaskEvent => ({ type, workspaceId: "ws-aurora", taskId: "task 1", taskTitle: "Post de lançamento", actorId: "user-olivia", recipientIds: ["user-diego", "user-olivia"] });

  it.each([
    ["task.assigned", "Olívia Prado atribuiu a tarefa Post de lançamento a você"],
    ["task.mentioned", "Olívia Prado mencionou você em Post de lançamento"],
    ["task.approval_requested", "Olívia Prado enviou Post de lançamento para aprovação"],
    ["task.approved", "Post de lançamento foi aprovada"],
    ["task.changes_requested", "Olívia Prado pediu alterações em Post de lançamento"],
  ] as const)("%s gives each recipient but the actor one item", async (type, body) => {
    h.server.ctx.events.emit(emitted(type));
    await vi.waitFor(async () => expect(await list(designer)).toHaveLength(1));
    expect((await list(designer))[0]).toMatchObject({ type, body, title: "Post de lançamento", actorName: "Olívia Prado", workspaceId: "ws-aurora", ctaUrl: "/board?task=task%201", readAt: null });
    expect(await list(owner)).toEqual([]);
  });

  it("assigning a task through the API puts the item in the new assignee's inbox", async () => {
    const created = await h.call("POST", "/workspaces/ws-aurora/tasks", { token: owner, body: { title: "Campanha", status: "REQUESTED", meta: { assignees: ["user-diego"] } } });
    const task = created.json() as { id: string };
    await vi.waitFor(async () => expect(await unread(designer)).toBe(1));
    expect(await list(designer)).toMatchObject([{ type: "task.assigned", body: "Olívia Prado atribuiu a tarefa Campanha a você", ctaUrl: `/board?task=${task.id}` }]);
    expect(await unread(owner)).toBe(0);
    const marina = (await h.signIn(...MEMBER)).token;
    expect(await list(marina)).toEqual([]);
  });
});
