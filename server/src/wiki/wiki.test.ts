import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { makeHarness, type Harness, type Person } from "../testing/harness.ts";
import { COVER_DATA_MAX_CHARS, DOCUMENT_MAX_CHARS } from "./schemas.ts";

interface Page {
  id: string;
  parentId: string | null;
  title: string;
  sortOrder: number;
  createdAt: string;
  canonicalContent: unknown;
  content: unknown;
  settings?: unknown;
}

let h: Harness;
beforeEach(async () => {
  h = await makeHarness();
});
afterEach(async () => {
  await h.close();
});

async function create(title: string, parentId: string | null = null, who: Person = "owner"): Promise<Page> {
  const answer = await h.call("POST", "/workspaces/ws-aurora/wiki", { token: await h.tokenOf(who), body: { title, parentId, settings: { docType: "blocks", layout: "infinite" } } });
  expect(answer.statusCode, answer.body).toBe(200);
  return answer.json() as Page;
}

async function list(who: Person = "owner"): Promise<Page[]> {
  return (await h.call("GET", "/workspaces/ws-aurora/wiki", { token: await h.tokenOf(who) })).json() as Page[];
}

describe("wiki pages: who may do what", () => {
  it.each([
    ["owner", 200],
    ["designer", 200],
    ["member", 200],
    ["outsider", 403],
  ] as const)("%s → %s on list, create, update and delete", async (who, status) => {
    const page = await create("Base");
    const token = await h.tokenOf(who);
    const answers = [
      await h.call("GET", "/workspaces/ws-aurora/wiki", { token }),
      await h.call("POST", "/workspaces/ws-aurora/wiki", { token, body: { title: "Outra", parentId: null } }),
      await h.call("PATCH", `/workspaces/ws-aurora/wiki/${page.id}`, { token, body: { title: "Novo" } }),
      await h.call("DELETE", `/workspaces/ws-aurora/wiki/${page.id}`, { token }),
    ];
    expect(answers.map((a) => a.statusCode)).toEqual([status, status, status, status]);
    if (status === 403) expect(answers[0]!.json()).toEqual({ message: "Você não faz parte deste workspace." });
  });

  it("a page of another workspace is not found through this one", async () => {
    const page = await create("Aurora");
    const token = await h.tokenOf("owner");
    const other = await h.call("PATCH", `/workspaces/ws-solar/wiki/${page.id}`, { token, body: { title: "x" } });
    expect(other.statusCode).toBe(404);
    expect((await h.call("DELETE", `/workspaces/ws-solar/wiki/${page.id}`, { token })).statusCode).toBe(404);
    expect((await list()).map((p) => p.title)).toEqual(["Aurora"]);
  });
});

describe("wiki pages: tree", () => {
  it("new pages go after their siblings, with ISO times that order as strings", async () => {
    const a = await create("A");
    h.clock.now += 1000;
    const b = await create("B");
    const child = await create("A.1", a.id);
    expect([a.sortOrder, b.sortOrder, child.sortOrder]).toEqual([0, 1, 0]);
    expect(child.parentId).toBe(a.id);
    expect(a.createdAt < b.createdAt).toBe(true);
    expect(a.createdAt).toMatch(/^\d{4}-\d\d-\d\dT/);
  });

  it("deleting a page removes its whole subtree and nothing else", async () => {
    const root = await create("Raiz");
    const child = await create("Filha", root.id);
    await create("Neta", child.id);
    const other = await create("Outra");
    const answer = await h.call("DELETE", `/workspaces/ws-aurora/wiki/${root.id}`, { token: await h.tokenOf("owner") });
    expect(answer.statusCode).toBe(200);
    expect((await list()).map((p) => p.id)).toEqual([other.id]);
  });

  it("a move changes parent and order, and is refused into the page's own subtree or a missing parent", async () => {
    const root = await create("Raiz");
    const child = await create("Filha", root.id);
    const other = await create("Outra");
    const token = await h.tokenOf("owner");
    const move = (id: string, body: unknown) => h.call("PATCH", `/workspaces/ws-aurora/wiki/${id}`, { token, body });

    const moved = await move(other.id, { parentId: child.id, sortOrder: 2.5 });
    expect(moved.statusCode).toBe(200);
    expect(moved.json()).toMatchObject({ parentId: child.id, sortOrder: 2.5 });

    const intoOwnGrandchild = await move(root.id, { parentId: other.id });
    expect(intoOwnGrandchild.statusCode).toBe(400);
    expect(intoOwnGrandchild.json()).toEqual({ message: "Uma página não pode ficar dentro dela mesma nem de uma subpágina sua." });
    expect((await move(root.id, { parentId: root.id })).statusCode).toBe(400);
    expect((await move(root.id, { parentId: "nao-existe" })).statusCode).toBe(400);
    expect((await move(child.id, { parentId: null })).json()).toMatchObject({ parentId: null });
  });
});

describe("wiki pages: fields and limits", () => {
  it("content and canonical content are stored as JSON with every key kept, settings too", async () => {
    const page = await create("Doc");
    const canonicalContent = [{ id: "b1", type: "synced_block", data: { constructor: 1, prototype: { x: [1, { y: null }] } }, raw: { anything: true } }];
    const content = [{ id: "t1", type: "text", text: "olá", extra: "kept" }];
    const settings = { layout: "a4", margins: { topMm: 25 }, docxPageSize: { w: 11906 } };
    const token = await h.tokenOf("owner");
    const patched = await h.call("PATCH", `/workspaces/ws-aurora/wiki/${page.id}`, {
      token,
      body: { canonicalContent, content, settings, icon: "🚀", cover: { type: "gradient", value: "aurora", position: 50 } },
    });
    expect(patched.statusCode, patched.body).toBe(200);
    const [stored] = await list();
    expect(stored).toMatchObject({ canonicalContent, content, settings, icon: "🚀", cover: { type: "gradient", value: "aurora", position: 50 } });
  });

  it.each([
    ["a blank title", { title: "   " }],
    ["a title over 200 characters", { title: "x".repeat(201) }],
    ["an unknown field", { owner: "user-diego" }],
    ["a cover with a script address", { cover: { type: "image", value: "javascript:alert(1)" } }],
    ["an SVG cover (could carry script)", { cover: { type: "image", value: "data:image/svg+xml;base64,PHN2Zz4=" } }],
    ["content that is not a list", { canonicalContent: { type: "paragraph" } }],
  ])("refuses %s with a message", async (_name, body) => {
    const page = await create("Doc");
    const answer = await h.call("PATCH", `/workspaces/ws-aurora/wiki/${page.id}`, { token: await h.tokenOf("owner"), body });
    expect(answer.statusCode).toBe(400);
    // One text, or the list of texts when several checks failed.
    const message = (answer.json() as { message: unknown }).message;
    expect([message].flat().every((m) => typeof m === "string" && m.length > 0)).toBe(true);
    expect((await list())[0]!.title).toBe("Doc");
  });

  it("a document over the size limit is refused with a clear message; one just under is kept", async () => {
    const page = await create("Grande");
    const token = await h.tokenOf("owner");
    const block = (size: number) => [{ id: "b", type: "paragraph", data: { text: "a".repeat(size) } }];
    const overhead = JSON.stringify(block(0)).length;
    const over = await h.call("PATCH", `/workspaces/ws-aurora/wiki/${page.id}`, { token, body: { canonicalContent: block(DOCUMENT_MAX_CHARS - overhead + 1) } });
    expect(over.statusCode).toBe(400);
    expect(over.json()).toEqual({ message: "O conteúdo da página passou do limite de 5 MB. Divida o texto em subpáginas ou use imagens por link." });
    const under = await h.call("PATCH", `/workspaces/ws-aurora/wiki/${page.id}`, { token, body: { canonicalContent: block(DOCUMENT_MAX_CHARS - overhead) } });
    expect(under.statusCode).toBe(200);
  });

  it("an inline cover picture of 3 MB is kept; a larger one is refused", async () => {
    const page = await create("Capa");
    const token = await h.tokenOf("owner");
    const prefix = "data:image/png;base64,";
    const picture = (chars: number) => ({ type: "image", value: prefix + "A".repeat(chars - prefix.length), position: 40 });
    const threeMiB = Math.ceil(3_145_728 / 3) * 4 + prefix.length;
    expect(threeMiB).toBeLessThanOrEqual(COVER_DATA_MAX_CHARS);
    expect((await h.call("PATCH", `/workspaces/ws-aurora/wiki/${page.id}`, { token, body: { cover: picture(threeMiB) } })).statusCode).toBe(200);
    expect((await h.call("PATCH", `/workspaces/ws-aurora/wiki/${page.id}`, { token, body: { cover: picture(COVER_DATA_MAX_CHARS + 4) } })).statusCode).toBe(400);
  });
});
