import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { ObjectStore, start as startEmbeddedStore } from "../objectstore/index.ts";
import type { DomainEvent } from "../events.ts";
import { makeHarness, type Harness, type Person } from "../testing/harness.ts";
import { auroraTasks } from "./seedData.ts";

const PNG = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 7, 7, 7]);
const PNG2 = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 8, 8]);
const data = (bytes: Buffer) => `data:image/png;base64,${bytes.toString("base64")}`;

let h: Harness;
beforeEach(async () => {
  h = await makeHarness();
  // Rafael owns "Marca Solar": the outsider is a member of another workspace.
  await h.server.ctx.db.insertInto("memberships").values({ workspace_id: "ws-solar", user_id: "user-rafael", role: "OWNER", function_label: null, can_confirm_disputes: 0, created_at: h.clock.now }).execute();
});
afterEach(async () => {
  await h.close();
});

async function as(who: Person, method: "GET" | "POST" | "PATCH" | "PUT" | "DELETE", url: string, body?: unknown) {
  return h.call(method, url, { token: await h.tokenOf(who), body });
}

type Task = { id: string; title: string; status: string; meta: Record<string, unknown>; coverUrl: string | null; clientId: string | null; createdAt: string };

async function newTask(meta: Record<string, unknown> = {}, status = "REQUESTED"): Promise<Task> {
  const answer = await as("owner", "POST", "/workspaces/ws-aurora/tasks", { title: "Post de teste", status, meta });
  expect(answer.statusCode).toBe(200);
  return answer.json() as Task;
}

describe("the task list and records", () => {
  it("lists the seeded Aurora tasks as records the web UI reads", async () => {
    const list = (await as("designer", "GET", "/workspaces/ws-aurora/tasks")).json() as Task[];
    expect(list).toHaveLength(auroraTasks(h.clock.now).length);
    const solar = list.find((t) => (t.meta.clients as string[])[0] === "Marca Solar")!;
    expect(solar.clientId).toBe("client-marca-solar");
    expect(solar.createdAt).toMatch(/^\d{4}-\d\d-\d\dT/);
  });

  it("merges meta on update: keys not sent stay (planning keys, stored art), keys sent replace", async () => {
    const task = await newTask({ caption: "velha", planningBatchId: "pb1", images: [data(PNG)] });
    const saved = await as("member", "PATCH", `/tasks/${task.id}`, { title: "Novo título", meta: { caption: "nova", urgent: true } });
    expect(saved.statusCode).toBe(200);
    const record = saved.json() as Task & { urgency: string };
    expect(record.title).toBe("Novo título");
    expect(record.urgency).toBe("URGENT");
    expect(record.meta).toMatchObject({ caption: "nova", urgent: true, planningBatchId: "pb1" });
    expect((record.meta.images as string[])[0]).toMatch(new RegExp(`/img/task/${task.id}/0\\?i=[0-9a-f]{16}$`));
  });

  it("a save answers its stored art as /art does, and those addresses sent back keep the pictures", async () => {
    const task = await newTask({});
    const saved = (await as("owner", "PATCH", `/tasks/${task.id}`, { meta: { images: [data(PNG), data(PNG2)], storyImages: [data(PNG2)] } })).json() as Task;
    const art = (await as("owner", "GET", `/tasks/${task.id}/art`)).json() as { images: string[]; storyImages: string[] };
    expect([saved.meta.images, saved.meta.storyImages]).toEqual([art.images, art.storyImages]);
    // Reordered and sent back by those addresses: no bytes travel, each picture follows its address.
    await as("owner", "PATCH", `/tasks/${task.id}`, { meta: { images: [art.images[1], art.images[0]] } });
    expect(Buffer.from((await as("owner", "GET", `/img/task/${task.id}/0`)).rawPayload)).toEqual(PNG2);
    expect(Buffer.from((await as("owner", "GET", `/img/task/${task.id}/1`)).rawPayload)).toEqual(PNG);
  });

  it("refuses art that is not a PNG, JPEG, WebP or GIF picture, and keeps no half-made card", async () => {
    const before = await h.count("tasks");
    const answer = await as("owner", "POST", "/workspaces/ws-aurora/tasks", { title: "x", status: "REQUESTED", meta: { images: ["data:image/svg+xml;base64,PHN2Zy8+"] } });
    expect(answer.statusCode).toBe(400);
    expect(answer.json().message).toContain("PNG, JPEG, WebP ou GIF");
    expect(await h.count("tasks")).toBe(before);
  });

  it("takes a body with a few large pictures (art arrives as data: addresses)", async () => {
    const big = Buffer.concat([PNG, Buffer.alloc(3 * 1024 * 1024, 1)]);
    const task = await newTask({ images: [data(big), data(big)] });
    const art = (await as("owner", "GET", `/tasks/${task.id}/art`)).json() as { images: string[] };
    expect(art.images).toHaveLength(2);
  });
});

describe("art", () => {
  it("lists carry placeholders; /art gives full addresses; the picture answers only with a session of the workspace", async () => {
    const task = await newTask({ images: [data(PNG), "https://cdn.test/a.png"], storyImages: [data(PNG2)] });
    const listed = ((await as("member", "GET", "/workspaces/ws-aurora/tasks")).json() as Task[]).find((t) => t.id === task.id)!;
    expect(listed.meta.images).toEqual([`http://localhost:80/img/task/${task.id}/0`, "https://cdn.test/a.png"]);
    expect(listed.coverUrl).toMatch(new RegExp(`/img/task/${task.id}/0\\?i=[0-9a-f]{16}$`));

    const art = (await as("designer", "GET", `/tasks/${task.id}/art`)).json() as { images: string[]; storyImages: string[] };
    expect(art.images[0]).toMatch(/\/img\/task\/.+\/0\?i=[0-9a-f]{16}$/);
    expect(art.storyImages[0]).toMatch(/\/s0\?i=/);

    const path = new URL(art.images[0]!).pathname;
    const mine = await as("designer", "GET", path);
    expect(mine.statusCode).toBe(200);
    expect(mine.headers["content-type"]).toBe("image/png");
    expect(Buffer.from(mine.rawPayload)).toEqual(PNG);
    expect((await h.call("GET", path)).statusCode).toBe(401);
    expect((await as("outsider", "GET", path)).statusCode).toBe(403);
  });

  it("a save that reorders the art moves pictures between slots without losing any", async () => {
    const task = await newTask({ images: [data(PNG), data(PNG2)] });
    const art = (await as("owner", "GET", `/tasks/${task.id}/art`)).json() as { images: string[] };
    await as("owner", "PATCH", `/tasks/${task.id}`, { meta: { images: [art.images[1], art.images[0]] } });
    const first = await as("owner", "GET", `/img/task/${task.id}/0`);
    expect(Buffer.from(first.rawPayload)).toEqual(PNG2);
  });

  it("a copied card may take the art of a task of its own workspace, never another workspace's", async () => {
    const source = await newTask({ images: [data(PNG)] });
    const copy = await newTask({ images: [`/img/task/${source.id}/0`] });
    expect(Buffer.from((await as("owner", "GET", `/img/task/${copy.id}/0`)).rawPayload)).toEqual(PNG);
    const theirs = (await as("outsider", "POST", "/workspaces/ws-solar/tasks", { title: "x", status: "REQUESTED", meta: { images: [`/img/task/${source.id}/0`] } }));
    expect(theirs.statusCode).toBe(400);
  });
});

describe("change requests", () => {
  it("keep a stored copy of the art they were made on after the carousel is emptied, also when an older one is deleted", async () => {
    const task = await newTask({ images: [data(PNG)] });
    const art = (await as("owner", "GET", `/tasks/${task.id}/art`)).json() as { images: string[] };
    const pin = { id: "pin_1_1_500_250", img: 1, x: 0.5, y: 0.25, author: "Dono", text: "Trocar a cor" };
    const first = { id: "a", authorName: "Dono", createdAt: "2026-01-01T00:00:00.000Z", doc: [], resolved: false, images: art.images, pins: [] };
    const second = { id: "b", authorName: "Dono", createdAt: "2026-01-02T00:00:00.000Z", doc: [], resolved: false, images: [art.images[0], data(PNG2)], pins: [pin] };
    const saved = await as("owner", "PATCH", `/tasks/${task.id}`, { status: "IN_REVISION", meta: { revisions: [first, second], images: [] } });
    expect(saved.statusCode).toBe(200);
    const row = await h.server.ctx.db.selectFrom("tasks").select("meta_json").where("id", "=", task.id).executeTakeFirstOrThrow();
    expect(row.meta_json).not.toContain("data:");

    // The editor deletes the first request: the second's pictures move up and still answer with their bytes.
    const kept = (saved.json() as Task).meta.revisions as { images: string[] }[];
    const after = await as("owner", "PATCH", `/tasks/${task.id}`, { meta: { revisions: [kept[1]] } });
    const [only] = (after.json() as Task).meta.revisions as { images: string[]; pins: unknown[] }[];
    expect(only!.pins).toEqual([pin]);
    expect(only!.images).toHaveLength(2);
    const bytes = await Promise.all(only!.images.map(async (address) => Buffer.from((await as("designer", "GET", new URL(address).pathname)).rawPayload)));
    expect(bytes).toEqual([PNG, PNG2]);
  });

  it("a designer resolves one as the answer gave it, but may not create one", async () => {
    const task = await newTask({ images: [data(PNG)] });
    const revision = { id: "a", authorName: "Dono", createdAt: "2026-01-01T00:00:00.000Z", doc: [], resolved: false, images: [data(PNG)], pins: [] };
    const made = (await as("owner", "PATCH", `/tasks/${task.id}`, { meta: { revisions: [revision] } })).json() as Task;
    const [stored] = made.meta.revisions as Record<string, unknown>[];
    const resolved = await as("designer", "PATCH", `/tasks/${task.id}`, { meta: { ...made.meta, revisions: [{ ...stored, resolved: true }] } });
    expect(resolved.statusCode).toBe(200);
    const another = await as("designer", "PATCH", `/tasks/${task.id}`, { meta: { revisions: [{ ...stored, resolved: true }, { ...revision, id: "b" }] } });
    expect(another.statusCode).toBe(403);
  });
});

describe("art in the object store", () => {
  it("keeps each picture once as an object of the bucket, serves it back, and deletes it with the task", async () => {
    const dir = mkdtempSync(join(tmpdir(), "task-art-"));
    const store = await startEmbeddedStore({ dataDir: dir });
    const objectStore = new ObjectStore(store.settings);
    try {
      await h.close();
      h = await makeHarness({ objectStore });
          const task = await newTask({ images: [data(PNG), data(PNG)] });
      const keys = (await h.server.ctx.db.selectFrom("task_pictures").select("object_key").where("task_id", "=", task.id).execute()).map((r) => r.object_key);
      expect(new Set(keys).size).toBe(1);
      expect(existsSync(store.pathOf(keys[0]!))).toBe(true);
      expect(Buffer.from((await as("owner", "GET", `/img/task/${task.id}/1`)).rawPayload)).toEqual(PNG);
      expect((await as("owner", "DELETE", `/tasks/${task.id}`)).statusCode).toBe(200);
      expect(await objectStore.readObject(keys[0]!)).toBeUndefined();
    } finally {
      objectStore.close();
      await store.stop();
      rmSync(dir, { recursive: true, force: true });
    }
  });
});

describe("who may do what with tasks", () => {
  const seeded = () => auroraTasks(h.clock.now)[0]!.id;
  type Op = (who: Person) => Promise<{ statusCode: number }>;
  const OPS: Record<string, Op> = {
    list: (who) => as(who, "GET", "/workspaces/ws-aurora/tasks"),
    create: (who) => as(who, "POST", "/workspaces/ws-aurora/tasks", { title: "Nova", status: "REQUESTED", meta: {} }),
    "edit the title": (who) => as(who, "PATCH", `/tasks/${seeded()}`, { title: "Outro" }),
    "edit the caption": (who) => as(who, "PATCH", `/tasks/${seeded()}`, { meta: { caption: "outra" } }),
    "move by status": (who) => as(who, "PATCH", `/tasks/${seeded()}/status`, { status: "IN_CREATION" }),
    "move by a board save": (who) => as(who, "PATCH", `/tasks/${seeded()}`, { status: "IN_CREATION", meta: { boardColumnKey: null } }),
    comment: (who) => as(who, "POST", `/tasks/${seeded()}/comments`, { body: "Oi" }),
    restore: async (who) => {
      await as("owner", "PATCH", `/tasks/${seeded()}`, { title: "v2" });
      const versions = (await as("owner", "GET", `/tasks/${seeded()}/versions`)).json() as { id: string }[];
      return as(who, "POST", `/tasks/${seeded()}/versions/${versions[0]!.id}/restore`, {});
    },
    delete: (who) => as(who, "DELETE", `/tasks/${seeded()}`),
  };
  const ROLES: Person[] = ["owner", "admin", "member", "designer", "outsider"];
  const TABLE: Record<string, number[]> = {
    //                      owner admin member  designer outsider
    list: /*             */ [200, 200, 200, 200, 403],
    create: /*           */ [200, 200, 200, 200, 403],
    "edit the title": /* */ [200, 200, 200, 403, 403],
    "edit the caption": /**/ [200, 200, 200, 403, 403],
    "move by status": /* */ [200, 200, 200, 200, 403],
    "move by a board save": [200, 200, 200, 200, 403],
    comment: /*          */ [200, 200, 200, 200, 403],
    restore: /*          */ [200, 200, 200, 403, 403],
    delete: /*           */ [200, 200, 403, 403, 403],
  };
  const cases = Object.entries(TABLE).flatMap(([op, statuses]) => ROLES.map((who, i) => [op, who, statuses[i]!] as const));
  it.each(cases)("%s by the %s: %i", async (op, who, status) => {
    expect((await OPS[op]!(who)).statusCode).toBe(status);
  });

  it("a designer's board save carrying the whole meta passes when only the stage and art changed, and the web UI's defaults count as unchanged", async () => {
    const task = await newTask({ caption: "texto", clients: ["Padaria Sol"], postAt: "2026-01-20T12:00:00.000Z" });
    const whole = { ...task.meta, pinned: false, checklist: null, revisions: [], boardColumnKey: "cstm_x", images: [data(PNG)], postAt: "2026-01-20T15:00:00.000Z" };
    const saved = await as("designer", "PATCH", `/tasks/${task.id}`, { title: task.title, status: "IN_CREATION", meta: whole });
    expect(saved.statusCode).toBe(200);
    expect((saved.json() as Task).meta).toMatchObject({ boardColumnKey: "cstm_x", caption: "texto", postAt: "2026-01-20T12:00:00.000Z" });
  });
});

describe("visibility by responsible", () => {
  it("with the switch on, designers and members see only their tasks; owners see all", async () => {
    const mine = await newTask({ assignees: ["user-diego"] });
    const theirs = await newTask({ assignees: ["user-marina"] });
    await h.server.ctx.db.updateTable("workspaces").set({ designers_see_only_assigned_tasks: 1 }).where("id", "=", "ws-aurora").execute();
    const ids = async (who: Person) => ((await as(who, "GET", "/workspaces/ws-aurora/tasks")).json() as Task[]).map((t) => t.id);
    expect(await ids("designer")).toEqual(expect.arrayContaining([mine.id]));
    expect(await ids("designer")).not.toContain(theirs.id);
    expect(await ids("member")).toContain(theirs.id);
    expect(await ids("owner")).toEqual(expect.arrayContaining([mine.id, theirs.id]));
    expect((await as("designer", "GET", `/tasks/${theirs.id}/art`)).statusCode).toBe(403);
    expect((await as("designer", "GET", `/tasks/${mine.id}`)).statusCode).toBe(200);
  });
});

describe("another workspace's task", () => {
  it("is 403 for every task, comment, version, art and picture route", async () => {
    const task = await newTask({ images: [data(PNG)] });
    const versions = (await as("owner", "GET", `/tasks/${task.id}/versions`)).json() as { id: string }[];
    const attempts: [("GET" | "POST" | "PATCH" | "DELETE"), string, unknown?][] = [
      ["GET", "/workspaces/ws-aurora/tasks"],
      ["POST", "/workspaces/ws-aurora/tasks", { title: "x", status: "REQUESTED", meta: {} }],
      ["GET", `/tasks/${task.id}`],
      ["PATCH", `/tasks/${task.id}`, { title: "x" }],
      ["PATCH", `/tasks/${task.id}/status`, { status: "POSTED" }],
      ["DELETE", `/tasks/${task.id}`],
      ["GET", `/tasks/${task.id}/art`],
      ["GET", `/img/task/${task.id}/0`],
      ["GET", `/tasks/${task.id}/comments`],
      ["POST", `/tasks/${task.id}/comments`, { body: "oi" }],
      ["GET", `/tasks/${task.id}/versions`],
      ["POST", `/tasks/${task.id}/versions/${versions[0]!.id}/restore`, {}],
      // A task that does not exist answers the same.
      ["GET", "/tasks/no-such-task"],
    ];
    for (const [method, url, body] of attempts) {
      const answer = await as("outsider", method, url, body);
      expect([url, answer.statusCode]).toEqual([url, 403]);
    }
    expect((await as("owner", "GET", `/tasks/${task.id}`)).json()).toMatchObject({ title: "Post de teste" });
  });
});

describe("comments and versions", () => {
  it("records a version on each save that changes something; restore makes it current as a new version", async () => {
    const task = await newTask({ caption: "um", images: [data(PNG)] });
    await as("owner", "PATCH", `/tasks/${task.id}`, { title: "Dois", meta: { caption: "dois", images: [data(PNG2)] } });
    await as("owner", "PATCH", `/tasks/${task.id}`, { title: "Dois" }); // nothing changed
    const versions = (await as("owner", "GET", `/tasks/${task.id}/versions`)).json() as { id: string; number: number; title: string; authorName: string }[];
    expect(versions.map((v) => [v.number, v.title])).toEqual([[2, "Dois"], [1, "Post de teste"]]);
    expect(versions[0]!.authorName).toBe("Olívia Prado");

    const restored = await as("member", "POST", `/tasks/${task.id}/versions/${versions[1]!.id}/restore`, {});
    expect(restored.json()).toMatchObject({ title: "Post de teste", meta: { caption: "um" } });
    expect(Buffer.from((await as("owner", "GET", `/img/task/${task.id}/0`)).rawPayload)).toEqual(PNG);
    const after = (await as("owner", "GET", `/tasks/${task.id}/versions`)).json() as { number: number; authorName: string }[];
    expect(after[0]).toMatchObject({ number: 3, authorName: "Marina Lopes" });
  });

  it("keeps comments with their author; mentions of people outside the workspace are dropped", async () => {
    const task = await newTask();
    const events: DomainEvent[] = [];
    h.server.ctx.events.on((e) => void events.push(e));
    const added = await as("designer", "POST", `/tasks/${task.id}/comments`, { body: "  Olha isso @Marina ", mentions: ["user-marina", "user-rafael", "user-diego"] });
    expect(added.json()).toMatchObject({ authorName: "Diego Martins", body: "Olha isso @Marina" });
    expect((await as("owner", "GET", `/tasks/${task.id}/comments`)).json()).toHaveLength(1);
    expect(events).toEqual([{ type: "task.mentioned", workspaceId: "ws-aurora", taskId: task.id, taskTitle: "Post de teste", actorId: "user-diego", recipientIds: ["user-marina"] }]);
  });
});

describe("task events", () => {
  it("tell the new assignees, the approvers and the assignees of approvals and change requests, never the actor", async () => {
    const events: DomainEvent[] = [];
    h.server.ctx.events.on((e) => void events.push(e));
    const task = await newTask({ assignees: ["user-olivia", "user-diego"] });
    await as("owner", "PATCH", `/tasks/${task.id}`, { meta: { assignees: ["user-olivia", "user-diego", "user-marina", "user-rafael"] } });
    await as("designer", "PATCH", `/tasks/${task.id}/status`, { status: "IN_APPROVAL" });
    await as("member", "PATCH", `/tasks/${task.id}/status`, { status: "APPROVED" });
    await as("owner", "PATCH", `/tasks/${task.id}`, { meta: { revisions: [{ id: "r1", authorName: "Dono", doc: [], resolved: false }] } });
    await as("owner", "PATCH", `/tasks/${task.id}/status`, { status: "IN_REVISION" });
    expect(events.map((e) => [e.type, e.actorId, e.recipientIds])).toEqual([
      ["task.assigned", "user-olivia", ["user-diego"]],
      ["task.assigned", "user-olivia", ["user-marina"]],
      ["task.approval_requested", "user-diego", ["user-marina", "user-olivia"]],
      ["task.approved", "user-marina", ["user-diego", "user-olivia"]],
      ["task.changes_requested", "user-olivia", ["user-diego", "user-marina"]],
      ["task.changes_requested", "user-olivia", ["user-diego", "user-marina"]],
    ]);
    expect(events[0]).toMatchObject({ workspaceId: "ws-aurora", taskId: task.id, taskTitle: "Post de teste" });
  });

  it("a failing listener does not fail the save", async () => {
    h.server.ctx.events.on(() => {
      throw new Error("inbox down");
    });
    const task = await newTask({ assignees: ["user-diego"] });
    expect(task.id).toBeTruthy();
  });
});
