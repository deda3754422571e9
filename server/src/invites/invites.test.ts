import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { DEMO_INVITE_TOKEN } from "./seed.ts";
import { makeHarness, type Harness } from "../testing/harness.ts";

let h: Harness;
beforeEach(async () => {
  h = await makeHarness();
});
afterEach(async () => {
  await h.close();
});

const NINA = ["nina@exemplo.test", "Nina#Convite1"] as const;

describe("invites", () => {
  it("describes a usable invite without a credential", async () => {
    const response = await h.call("GET", `/invites/${DEMO_INVITE_TOKEN}`);
    expect(response.json()).toEqual({
      valid: true,
      workspaceName: "Estúdio Aurora",
      role: "DESIGNER",
      functions: ["Designer gráfico", "Ilustração"],
    });
    expect((await h.call("GET", "/invites/unknown-token")).json()).toEqual({ valid: false });
  });

  it("adds the invitee to the workspace once; the used invite is no longer valid", async () => {
    const { token } = await h.signIn(...NINA);
    const accept = await h.call("POST", "/invites/accept", { token, body: { token: DEMO_INVITE_TOKEN, functionLabel: "Ilustração" } });
    expect(accept.json()).toEqual({ workspaceId: "ws-aurora" });

    const list = await h.call("GET", "/workspaces", { token });
    expect(list.json()).toEqual([{ workspace: expect.objectContaining({ id: "ws-aurora", kind: "AGENCY" }), via: ["member:DESIGNER"] }]);
    expect((await h.call("GET", `/invites/${DEMO_INVITE_TOKEN}`)).json()).toEqual({ valid: false });

    const { token: marina } = await h.signIn("marina@aurora.test", "Aurora#Membro1");
    const again = await h.call("POST", "/invites/accept", { token: marina, body: { token: DEMO_INVITE_TOKEN } });
    expect(again.statusCode).toBe(400);
  });

  it("needs a signed-in caller and a function from the invite's list", async () => {
    const anonymous = await h.call("POST", "/invites/accept", { body: { token: DEMO_INVITE_TOKEN } });
    expect(anonymous.statusCode).toBe(401);
    const { token } = await h.signIn(...NINA);
    const wrongFunction = await h.call("POST", "/invites/accept", { token, body: { token: DEMO_INVITE_TOKEN, functionLabel: "CEO" } });
    expect(wrongFunction.statusCode).toBe(400);
    expect(await h.count("memberships")).toBe(4);
  });

  it("refuses an expired invite", async () => {
    h.clock.now += 7 * 24 * 60 * 60 * 1000;
    expect((await h.call("GET", `/invites/${DEMO_INVITE_TOKEN}`)).json()).toEqual({ valid: false });
  });
});

describe("invites made by a workspace", () => {
  async function invite(body: Record<string, unknown>): Promise<string> {
    const { token: owner } = await h.signIn("olivia@aurora.test", "Aurora#Dono1");
    const response = await h.call("POST", "/workspaces/ws-aurora/invite", { token: owner, body });
    expect(response.statusCode).toBe(200);
    return (response.json() as { token: string }).token;
  }

  it("one locked to an e-mail admits only that address, once", async () => {
    const link = await invite({ role: "PUBLICITARIO", email: "Bianca@Exemplo.test" });
    expect((await h.call("GET", `/invites/${link}`)).json()).toEqual({
      valid: true,
      email: "Bianca@Exemplo.test",
      workspaceName: "Estúdio Aurora",
      role: "PUBLICITARIO",
      functions: [],
    });

    const { token: rafael } = await h.signIn("rafael@exemplo.test", "Rafael#Novo1");
    expect((await h.call("POST", "/invites/accept", { token: rafael, body: { token: link } })).statusCode).toBe(403);

    const { token: bianca } = await h.signIn("bianca@exemplo.test", "Bianca#Novo1");
    expect((await h.call("POST", "/invites/accept", { token: bianca, body: { token: link } })).json()).toEqual({ workspaceId: "ws-aurora" });
    expect((await h.call("GET", "/workspaces", { token: bianca })).json()).toEqual([
      { workspace: expect.objectContaining({ id: "ws-aurora" }), via: ["member:PUBLICITARIO"] },
    ]);
    expect((await h.call("GET", `/invites/${link}`)).json()).toEqual({ valid: false });
  });

  it("works until 7 days after it was made, and not a moment longer", async () => {
    const link = await invite({ role: "MEMBER" });
    h.clock.now += 7 * 24 * 60 * 60 * 1000 - 1;
    expect((await h.call("GET", `/invites/${link}`)).json()).toMatchObject({ valid: true });
    h.clock.now += 1;
    expect((await h.call("GET", `/invites/${link}`)).json()).toEqual({ valid: false });
    const { token: rafael } = await h.signIn("rafael@exemplo.test", "Rafael#Novo1");
    expect((await h.call("POST", "/invites/accept", { token: rafael, body: { token: link } })).statusCode).toBe(400);
  });

  it.each([
    ["ownership", { role: "OWNER" }],
    ["an unknown role", { role: "CEO" }],
    ["a malformed address", { role: "MEMBER", email: "not-an-address" }],
  ])("never hands out %s", async (_case, body) => {
    const { token: owner } = await h.signIn("olivia@aurora.test", "Aurora#Dono1");
    expect((await h.call("POST", "/workspaces/ws-aurora/invite", { token: owner, body })).statusCode).toBe(400);
    expect(await h.count("invites")).toBe(1);
  });
});

describe("workspaces", () => {
  it("lists a member's workspaces with the role they hold, and hides other workspaces' members", async () => {
    const { token } = await h.signIn("olivia@aurora.test", "Aurora#Dono1");
    const list = (await h.call("GET", "/workspaces", { token })).json() as { workspace: { id: string }; via: string[] }[];
    expect(list.map((e) => [e.workspace.id, e.via])).toEqual([
      ["ws-aurora", ["member:OWNER"]],
      ["ws-solar", ["member:OWNER"]],
    ]);
    const members = (await h.call("GET", "/workspaces/ws-aurora/members", { token })).json() as { name: string; initials: string }[];
    expect(members.map((m) => m.initials)).toEqual(["DM", "ML", "OP"]);

    const { token: diego } = await h.signIn("diego@aurora.test", "Aurora#Design1");
    expect((await h.call("GET", "/workspaces/ws-solar/members", { token: diego })).statusCode).toBe(403);
  });
});
