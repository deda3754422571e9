import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { makeHarness, type Harness } from "../testing/harness.ts";
import { REVIEW_AFTER_MS } from "./store.ts";

const OWNER = ["olivia@aurora.test", "Aurora#Dono1"] as const;
const DESIGNER = ["diego@aurora.test", "Aurora#Design1"] as const;
const OUTSIDER = ["rafael@exemplo.test", "Rafael#Novo1"] as const;

let h: Harness;
beforeEach(async () => {
  h = await makeHarness();
});
afterEach(async () => {
  await h.close();
});

describe("shell routes need a session", () => {
  it.each([
    ["GET", "/emergency/me"],
    ["POST", "/emergency/user-diego/clear"],
    ["GET", "/me/review/prompt?workspaceId=ws-aurora"],
    ["POST", "/me/review"],
    ["GET", "/me/inbox/unread-count"],
    ["GET", "/conversations"],
    ["GET", "/workspaces/ws-aurora/clients"],
    ["GET", "/workspaces/ws-aurora/tasks"],
  ] as const)("%s %s answers 401 without a token", async (method, url) => {
    expect((await h.call(method, url, { body: {} })).statusCode).toBe(401);
  });
});

describe("membership", () => {
  it.each(["/workspaces/ws-aurora/clients", "/workspaces/ws-aurora/tasks", "/me/review/prompt?workspaceId=ws-aurora"])(
    "an outsider gets 403 from %s, a member gets the data",
    async (url) => {
      const outsider = (await h.signIn(...OUTSIDER)).token;
      const designer = (await h.signIn(...DESIGNER)).token;
      expect((await h.call("GET", url, { token: outsider })).statusCode).toBe(403);
      expect((await h.call("GET", url, { token: designer })).statusCode).toBe(200);
    },
  );
});

describe("review prompt", () => {
  it("asks after a week in the workspace, once, with the workspace name and the member's function", async () => {
    const token = (await h.signIn(...DESIGNER)).token;
    const prompt = () => h.call("GET", "/me/review/prompt?workspaceId=ws-aurora", { token }).then((r) => r.json());
    expect(await prompt()).toMatchObject({ shouldPrompt: false });
    h.clock.now += REVIEW_AFTER_MS;
    expect(await prompt()).toEqual({ shouldPrompt: true, workspaceName: "Estúdio Aurora", suggestedRole: "Designer gráfico" });
    const sent = await h.call("POST", "/me/review", { token, body: { workspaceId: "ws-aurora", stars: 5, comment: "  Ótimo!  ", role: "Designer" } });
    expect(sent.statusCode).toBe(200);
    expect(await prompt()).toMatchObject({ shouldPrompt: false });
  });

  it("keeps one review per member: a later one replaces the earlier", async () => {
    const token = (await h.signIn(...DESIGNER)).token;
    const send = (stars: number, comment: string) =>
      h.call("POST", "/me/review", { token, body: { workspaceId: "ws-aurora", stars, comment, role: "Designer" } });
    expect((await send(2, "poderia ser melhor")).statusCode).toBe(200);
    expect((await send(5, "agora sim, ótimo")).statusCode).toBe(200);
    const rows = await h.engine.db.selectFrom("reviews").select(["stars", "comment"]).execute();
    expect(rows).toEqual([{ stars: 5, comment: "agora sim, ótimo" }]);
  });

  it.each([
    ["no stars", { stars: 0, comment: "bom demais" }],
    ["fractional stars", { stars: 2.5, comment: "bom demais" }],
    ["six stars", { stars: 6, comment: "bom demais" }],
    ["a comment of spaces around two letters", { stars: 4, comment: "   ok   " }],
    ["a long function", { stars: 4, comment: "bom demais", role: "x".repeat(61) }],
  ])("refuses %s with 400", async (_name, fields) => {
    const token = (await h.signIn(...DESIGNER)).token;
    const answer = await h.call("POST", "/me/review", { token, body: { workspaceId: "ws-aurora", ...fields } });
    expect(answer.statusCode).toBe(400);
    expect(await h.count("reviews")).toBe(0);
  });

  it("refuses a review of a workspace the caller is not in", async () => {
    const token = (await h.signIn(...OUTSIDER)).token;
    const answer = await h.call("POST", "/me/review", { token, body: { workspaceId: "ws-aurora", stars: 5, comment: "excelente" } });
    expect(answer.statusCode).toBe(403);
  });
});

describe("emergency", () => {
  async function panic(email: string) {
    await h.call("POST", "/__test__/emergency", { body: { email, status: "OFFLINE_EMERGENCY" } });
  }

  it("is released by the user or a manager of their agency, never by a stranger", async () => {
    const designer = (await h.signIn(...DESIGNER)).token;
    const owner = (await h.signIn(...OWNER)).token;
    const outsider = (await h.signIn(...OUTSIDER)).token;
    const state = async () => (await h.call("GET", "/emergency/me", { token: designer })).json() as { status: string };

    expect((await state()).status).toBe("ACTIVE");
    await panic(DESIGNER[0]);
    expect((await state()).status).toBe("OFFLINE_EMERGENCY");

    expect((await h.call("POST", "/emergency/user-diego/clear", { token: outsider, body: {} })).statusCode).toBe(403);
    expect((await state()).status).toBe("OFFLINE_EMERGENCY");

    expect((await h.call("POST", "/emergency/user-diego/clear", { token: owner, body: {} })).statusCode).toBe(200);
    expect((await state()).status).toBe("ACTIVE");

    await panic(DESIGNER[0]);
    expect((await h.call("POST", "/emergency/user-diego/clear", { token: designer, body: {} })).statusCode).toBe(200);
    expect((await state()).status).toBe("ACTIVE");
  });

  it("a designer cannot release the owner", async () => {
    const designer = (await h.signIn(...DESIGNER)).token;
    await panic(OWNER[0]);
    expect((await h.call("POST", "/emergency/user-olivia/clear", { token: designer, body: {} })).statusCode).toBe(403);
  });
});

describe("badges", () => {
  it("counts only the caller's unread inbox items and sums nothing for no conversations", async () => {
    const designer = (await h.signIn(...DESIGNER)).token;
    const owner = (await h.signIn(...OWNER)).token;
    await h.call("POST", "/__test__/inbox-unread", { body: { email: DESIGNER[0], count: 10 } });
    expect((await h.call("GET", "/me/inbox/unread-count", { token: designer })).json()).toEqual({ unread: 10 });
    expect((await h.call("GET", "/me/inbox/unread-count", { token: owner })).json()).toEqual({ unread: 0 });
    expect((await h.call("GET", "/conversations", { token: designer })).json()).toEqual([]);
  });
});
