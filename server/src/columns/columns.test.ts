import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { makeHarness, type Harness, type Person } from "../testing/harness.ts";
import { reordered } from "./store.ts";

type Column = { id: string; key: string; name: string; color: string; countsAsActive: boolean; countsAsDone: boolean };
type Board = { columns: Column[]; roles: Record<string, string> };

let h: Harness;
beforeEach(async () => {
  h = await makeHarness();
});
afterEach(async () => {
  await h.close();
});

async function as(who: Person, method: "GET" | "POST" | "PATCH" | "PUT" | "DELETE", url: string, body?: unknown) {
  return h.call(method, url, { token: await h.tokenOf(who), body });
}

const board = async () => (await as("owner", "GET", "/workspaces/ws-aurora/board/columns")).json() as Board;
const addColumn = async (name = "Revisão interna") =>
  ((await as("owner", "POST", "/workspaces/ws-aurora/board/columns", { name, color: "#123456" })).json() as { columns: Column[] }).columns.at(-1)!;

describe("board columns", () => {
  it("start as the seven standard columns with default roles", async () => {
    const { columns, roles } = await board();
    expect(columns.map((c) => [c.key, c.name, c.color])).toEqual([
      ["REQUESTED", "Solicitado", "#64748b"],
      ["IN_CREATION", "Em Criação", "#2563eb"],
      ["IN_APPROVAL", "Em Aprovação", "#d97706"],
      ["IN_REVISION", "Em Alteração", "#db2777"],
      ["APPROVED", "Aprovado", "#059669"],
      ["SCHEDULED", "Agendado", "#7c3aed"],
      ["POSTED", "Postado", "#0891b2"],
    ]);
    expect(roles).toMatchObject({ intake: "REQUESTED", requestChange: "IN_REVISION" });
    // Read twice, made once.
    await board();
    expect(await h.count("board_columns")).toBe(7);
  });

  it("rename and recolour keep the key; a custom column gets a cstm_ key at the end", async () => {
    const first = (await board()).columns[0]!;
    const renamed = (await as("owner", "PATCH", `/workspaces/ws-aurora/board/columns/${first.id}`, { name: " Pedidos ", color: "#000000" })).json() as Board;
    expect(renamed.columns[0]).toMatchObject({ key: "REQUESTED", name: "Pedidos", color: "#000000" });
    const custom = await addColumn();
    expect(custom.key).toMatch(/^cstm_[0-9a-f]{12}$/);
    expect(custom).toMatchObject({ name: "Revisão interna", countsAsActive: true, countsAsDone: false });
  });

  it("reorder moves the listed columns and leaves a column the web UI hid in its place", async () => {
    const ids = (await board()).columns.map((c) => c.id);
    const scheduled = ids[5]!;
    const shown = ids.filter((id) => id !== scheduled);
    const order = [shown[1]!, shown[0]!, ...shown.slice(2)];
    const answer = (await as("member", "POST", "/workspaces/ws-aurora/board/columns/reorder", { order })).json() as Board;
    expect(answer.columns.map((c) => c.key)).toEqual(["IN_CREATION", "REQUESTED", "IN_APPROVAL", "IN_REVISION", "APPROVED", "SCHEDULED", "POSTED"]);
    const bad = await as("owner", "POST", "/workspaces/ws-aurora/board/columns/reorder", { order: [ids[0], ids[0]] });
    expect(bad.statusCode).toBe(400);
    expect(reordered(["a", "b", "c"], ["c", "a"])).toEqual(["c", "b", "a"]);
  });

  it("deleting a custom column returns its cards to their status column and its roles to their defaults", async () => {
    const custom = await addColumn();
    expect((await as("owner", "PUT", "/workspaces/ws-aurora/board/roles", { requestChange: custom.key })).json()).toMatchObject({ roles: { requestChange: custom.key } });
    const created = (await as("owner", "POST", "/workspaces/ws-aurora/tasks", { title: "Na coluna", status: "IN_CREATION", meta: { boardColumnKey: custom.key, caption: "x" } })).json() as { id: string };
    const other = (await as("owner", "POST", "/workspaces/ws-aurora/tasks", { title: "Fora", status: "REQUESTED", meta: { boardColumnKey: "cstm_outra" } })).json() as { id: string };

    const answer = await as("owner", "DELETE", `/workspaces/ws-aurora/board/columns/${custom.id}`);
    expect(answer.statusCode).toBe(200);
    expect((answer.json() as { columns: Column[] }).columns.map((c) => c.key)).not.toContain(custom.key);
    const task = (await as("owner", "GET", `/tasks/${created.id}`)).json() as { status: string; meta: Record<string, unknown> };
    expect(task).toMatchObject({ status: "IN_CREATION", meta: { boardColumnKey: null, caption: "x" } });
    expect(((await as("owner", "GET", `/tasks/${other.id}`)).json() as { meta: Record<string, unknown> }).meta.boardColumnKey).toBe("cstm_outra");
    expect((await board()).roles.requestChange).toBe("IN_REVISION");
  });

  it("refuses to delete a standard column and roles that name no column of the board", async () => {
    const first = (await board()).columns[0]!;
    expect((await as("owner", "DELETE", `/workspaces/ws-aurora/board/columns/${first.id}`)).statusCode).toBe(400);
    expect((await as("owner", "PUT", "/workspaces/ws-aurora/board/roles", { intake: "cstm_nada" })).statusCode).toBe(400);
    expect((await as("owner", "PUT", "/workspaces/ws-aurora/board/roles", { unknownRole: "REQUESTED" })).statusCode).toBe(400);
  });
});

describe("who may change the board", () => {
  type Op = (who: Person) => Promise<{ statusCode: number }>;
  const first = async () => (await board()).columns[0]!;
  const OPS: Record<string, Op> = {
    read: (who) => as(who, "GET", "/workspaces/ws-aurora/board/columns"),
    recolour: async (who) => as(who, "PATCH", `/workspaces/ws-aurora/board/columns/${(await first()).id}`, { color: "#111111" }),
    reorder: async (who) => as(who, "POST", "/workspaces/ws-aurora/board/columns/reorder", { order: (await board()).columns.map((c) => c.id).reverse() }),
    rename: async (who) => as(who, "PATCH", `/workspaces/ws-aurora/board/columns/${(await first()).id}`, { name: "Outro" }),
    create: (who) => as(who, "POST", "/workspaces/ws-aurora/board/columns", { name: "Nova", color: "#111111" }),
    delete: async (who) => as(who, "DELETE", `/workspaces/ws-aurora/board/columns/${(await addColumn()).id}`),
    roles: (who) => as(who, "PUT", "/workspaces/ws-aurora/board/roles", { intake: "IN_CREATION" }),
  };
  const ROLES: Person[] = ["owner", "member", "designer", "outsider"];
  const TABLE: Record<string, number[]> = {
    //         owner member  designer outsider
    read: /*   */ [200, 200, 200, 403],
    recolour: /**/ [200, 200, 403, 403],
    reorder: /**/ [200, 200, 403, 403],
    rename: /* */ [200, 403, 403, 403],
    create: /* */ [200, 403, 403, 403],
    delete: /* */ [200, 403, 403, 403],
    roles: /*  */ [200, 403, 403, 403],
  };
  const cases = Object.entries(TABLE).flatMap(([op, statuses]) => ROLES.map((who, i) => [op, who, statuses[i]!] as const));
  it.each(cases)("%s by the %s: %i", async (op, who, status) => {
    expect((await OPS[op]!(who)).statusCode).toBe(status);
  });
});
