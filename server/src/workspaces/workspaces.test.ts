import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { makeHarness, type Harness, type Person } from "../testing/harness.ts";
import { nameKey, slugBase } from "./names.ts";

let h: Harness;
beforeEach(async () => {
  h = await makeHarness();
});
afterEach(async () => {
  await h.close();
});

/** A pending request from Rafael to join Estúdio Aurora; gives its id. */
async function pendingRequest(): Promise<string> {
  const rafael = await h.tokenOf("outsider");
  expect((await h.call("POST", "/workspaces/by-slug/AURORA/access-request", { token: rafael, body: {} })).statusCode).toBe(200);
  const owner = await h.tokenOf("owner");
  const list = (await h.call("GET", "/workspaces/ws-aurora/access-requests", { token: owner })).json() as { id: string }[];
  return list[0]!.id;
}

type Operation = (token: string) => Promise<{ statusCode: number }>;
const OPERATIONS: Record<string, Operation> = {
  "list members": (token) => h.call("GET", "/workspaces/ws-aurora/members", { token }),
  invite: (token) => h.call("POST", "/workspaces/ws-aurora/invite", { token, body: { role: "MEMBER" } }),
  "change a member": (token) => h.call("PATCH", "/workspaces/ws-aurora/members/user-diego", { token, body: { canConfirmDisputes: true } }),
  "change the workspace": (token) => h.call("PATCH", "/workspaces/ws-aurora", { token, body: { designersSeeOnlyAssignedTasks: true } }),
  "list access requests": (token) => h.call("GET", "/workspaces/ws-aurora/access-requests", { token }),
  approve: async (token) => h.call("POST", `/workspaces/ws-aurora/access-requests/${await pendingRequest()}/approve`, { token, body: {} }),
  deny: async (token) => h.call("POST", `/workspaces/ws-aurora/access-requests/${await pendingRequest()}/deny`, { token, body: {} }),
  delete: (token) => h.call("DELETE", "/workspaces/ws-aurora", { token, body: { confirm: "Estúdio Aurora" } }),
  leave: (token) => h.call("POST", "/workspaces/ws-aurora/leave", { token, body: { confirm: "Estúdio Aurora" } }),
};

describe("who may do what in a workspace", () => {
  it.each<[string, Person, number]>([
    ["list members", "owner", 200],
    ["list members", "designer", 200],
    ["list members", "outsider", 403],
    ["invite", "owner", 200],
    ["invite", "admin", 200],
    ["invite", "designer", 403],
    ["invite", "member", 403],
    ["invite", "outsider", 403],
    ["change a member", "owner", 200],
    ["change a member", "designer", 403],
    ["change a member", "member", 403],
    ["change the workspace", "admin", 200],
    ["change the workspace", "designer", 403],
    ["list access requests", "designer", 403],
    ["list access requests", "outsider", 403],
    ["approve", "owner", 200],
    ["approve", "admin", 200],
    ["approve", "designer", 403],
    ["deny", "designer", 403],
    ["deny", "member", 403],
    ["delete", "owner", 200],
    ["delete", "admin", 403],
    ["delete", "designer", 403],
    ["delete", "outsider", 403],
    ["leave", "owner", 403],
    ["leave", "designer", 200],
    ["leave", "outsider", 403],
  ])("%s as %s answers %i", async (operation, who, status) => {
    const token = await h.tokenOf(who);
    const memberships = await h.count("memberships");
    const response = await OPERATIONS[operation]!(token);
    expect(response.statusCode).toBe(status);
    if (status === 403) {
      // A refusal changes nothing: the workspace and its members stay.
      expect(await h.count("memberships")).toBe(memberships);
      expect(await h.count("workspaces")).toBe(2);
    }
  });

  it("answers 403 alike for a workspace that does not exist, so ids cannot be probed", async () => {
    const token = await h.tokenOf("outsider");
    expect((await h.call("GET", "/workspaces/ws-nope/members", { token })).statusCode).toBe(403);
    expect((await h.call("GET", "/workspaces/ws-solar/members", { token })).statusCode).toBe(403);
  });

  it("needs a session for every workspace route", async () => {
    expect((await h.call("GET", "/workspaces")).statusCode).toBe(401);
    expect((await h.call("GET", "/workspaces/check-name?name=x")).statusCode).toBe(401);
    expect((await h.call("POST", "/workspaces", { body: { name: "Nova", kind: "AGENCY" } })).statusCode).toBe(401);
  });
});

describe("workspace names", () => {
  it.each([
    ["the same name", "Estúdio Aurora", true],
    ["other letter case and extra blanks", "  estúdio   AURORA ", true],
    ["a name without the accent is another name", "Estudio Aurora", false],
    ["a new name", "Agência Nova", false],
  ])("the check finds %s", async (_case, name, taken) => {
    const token = await h.tokenOf("outsider");
    const answer = (await h.call("GET", `/workspaces/check-name?name=${encodeURIComponent(name)}`, { token })).json();
    expect(answer).toEqual(taken ? { taken: true, name: "Estúdio Aurora" } : { taken: false });
  });

  it("refuses to create a name the check calls taken, and creates a free one with its creator as owner", async () => {
    const token = await h.tokenOf("outsider");
    const clash = await h.call("POST", "/workspaces", { token, body: { name: "ESTÚDIO aurora", kind: "AGENCY" } });
    expect(clash.statusCode).toBe(409);
    expect(await h.count("workspaces")).toBe(2);

    const created = await h.call("POST", "/workspaces", { token, body: { name: "  Agência  Nova ", kind: "FREELANCER" } });
    expect(created.statusCode).toBe(200);
    const workspace = created.json() as { id: string; name: string; slug: string; kind: string };
    expect(workspace).toMatchObject({ name: "Agência Nova", slug: "agencia-nova", kind: "FREELANCER" });
    const list = (await h.call("GET", "/workspaces", { token })).json();
    expect(list).toEqual([{ workspace: expect.objectContaining({ id: workspace.id }), via: ["member:OWNER"] }]);

    // One workspace per account: the second creation is refused.
    const second = await h.call("POST", "/workspaces", { token, body: { name: "Outra", kind: "AGENCY" } });
    expect(second.statusCode).toBe(409);
  });

  it.each([
    ["a one-letter name", { name: "A", kind: "AGENCY" }],
    ["a name of 61 letters", { name: "x".repeat(61), kind: "AGENCY" }],
    ["a kind that cannot be created", { name: "Cliente X", kind: "CLIENT" }],
    ["a name that is not text", { name: 7, kind: "AGENCY" }],
    ["the taken name with a zero-width space", { name: "Estúdio Aurora\u200B", kind: "AGENCY" }],
    ["a name with a direction mark", { name: "\u200FAgência", kind: "AGENCY" }],
    ["a name with a lone surrogate", { name: "Agência \uD800", kind: "AGENCY" }],
  ])("refuses %s with 400", async (_case, body) => {
    const token = await h.tokenOf("outsider");
    expect((await h.call("POST", "/workspaces", { token, body })).statusCode).toBe(400);
    expect(await h.count("workspaces")).toBe(2);
  });

  it("stores names composed, so a decomposed accent is the same name", async () => {
    const token = await h.tokenOf("outsider");
    const clash = await h.call("POST", "/workspaces", { token, body: { name: "Estu\u0301dio Aurora", kind: "AGENCY" } });
    expect(clash.statusCode).toBe(409);
    const created = await h.call("POST", "/workspaces", { token, body: { name: "Ag\u00eancia Ac\u0327a\u0303o", kind: "AGENCY" } });
    expect((created.json() as { name: string }).name).toBe("Agência Ação");
  });

  it("keeps renames unique too, but lets a workspace keep its own name in another case", async () => {
    const token = await h.tokenOf("owner");
    expect((await h.call("PATCH", "/workspaces/ws-solar", { token, body: { name: "estúdio aurora" } })).statusCode).toBe(409);
    const renamed = await h.call("PATCH", "/workspaces/ws-solar", { token, body: { name: "MARCA SOLAR" } });
    expect(renamed.json()).toMatchObject({ name: "MARCA SOLAR" });
  });

  it.each([
    ["Estúdio Aurora", "estudio-aurora"],
    ["App", "app-ws"],
    ["!!", "workspace"],
  ])("%s gets the address %s", (name, slug) => {
    expect(slugBase(name)).toBe(slug);
  });

  it("compares names without case and blanks", () => {
    expect(nameKey(" Ação  Criativa ")).toBe(nameKey("AÇÃO CRIATIVA"));
  });
});

describe("deleting and leaving", () => {
  it.each([
    ["one space more", "Estúdio  Aurora"],
    ["other letter case", "estúdio aurora"],
    ["a trailing space", "Estúdio Aurora "],
    ["nothing", ""],
  ])("deletion with the name typed with %s is refused and deletes nothing", async (_case, confirm) => {
    const token = await h.tokenOf("owner");
    const response = await h.call("DELETE", "/workspaces/ws-aurora", { token, body: { confirm } });
    expect(response.statusCode).toBe(400);
    expect(await h.count("workspaces")).toBe(2);
  });

  it("deletion with the exact name takes the members, invites and requests with it", async () => {
    await pendingRequest();
    const token = await h.tokenOf("owner");
    const response = await h.call("DELETE", "/workspaces/ws-aurora", { token, body: { confirm: "Estúdio Aurora" } });
    expect(response.statusCode).toBe(200);
    expect(await h.count("workspaces")).toBe(1);
    expect(await h.count("memberships")).toBe(1);
    expect(await h.count("invites")).toBe(0);
    expect(await h.count("access_requests")).toBe(0);
  });

  it("a member leaves with the exact name and then loses access", async () => {
    const token = await h.tokenOf("designer");
    expect((await h.call("POST", "/workspaces/ws-aurora/leave", { token, body: { confirm: "ESTÚDIO AURORA" } })).statusCode).toBe(400);
    expect((await h.call("POST", "/workspaces/ws-aurora/leave", { token, body: { confirm: "Estúdio Aurora" } })).statusCode).toBe(200);
    expect((await h.call("GET", "/workspaces", { token })).json()).toEqual([]);
    expect((await h.call("GET", "/workspaces/ws-aurora/members", { token })).statusCode).toBe(403);
  });
});

describe("members", () => {
  it("lets the owner allow a member to open disputes, never touching the owner's own right", async () => {
    const token = await h.tokenOf("owner");
    const changed = await h.call("PATCH", "/workspaces/ws-aurora/members/user-diego", { token, body: { canConfirmDisputes: true } });
    expect(changed.json()).toMatchObject({ id: "user-diego", canConfirmDisputes: true });
    const owner = await h.call("PATCH", "/workspaces/ws-aurora/members/user-olivia", { token, body: { canConfirmDisputes: false } });
    expect(owner.statusCode).toBe(400);
    const stranger = await h.call("PATCH", "/workspaces/ws-aurora/members/user-rafael", { token, body: { canConfirmDisputes: true } });
    expect(stranger.statusCode).toBe(404);
    const extra = await h.call("PATCH", "/workspaces/ws-aurora/members/user-diego", { token, body: { role: "OWNER" } });
    expect(extra.statusCode).toBe(400);
  });
});

describe("access requests", () => {
  it("an approved requester becomes a member; the request leaves the list; asking twice keeps one request", async () => {
    const rafael = await h.tokenOf("outsider");
    await h.call("POST", "/workspaces/by-slug/aurora/access-request", { token: rafael, body: {} });
    await h.call("POST", "/workspaces/by-slug/aurora/access-request", { token: rafael, body: {} });
    const owner = await h.tokenOf("owner");
    const list = (await h.call("GET", "/workspaces/ws-aurora/access-requests", { token: owner })).json() as { id: string }[];
    expect(list).toEqual([{ id: expect.any(String), requester: { name: "Rafael Costa", email: "rafael@exemplo.test", avatarUrl: null } }]);

    expect((await h.call("POST", `/workspaces/ws-aurora/access-requests/${list[0]!.id}/approve`, { token: owner, body: {} })).statusCode).toBe(200);
    expect((await h.call("GET", "/workspaces/ws-aurora/access-requests", { token: owner })).json()).toEqual([]);
    expect((await h.call("GET", "/workspaces", { token: rafael })).json()).toEqual([
      { workspace: expect.objectContaining({ id: "ws-aurora" }), via: ["member:MEMBER"] },
    ]);
    // A decided request cannot be decided again, nor from another workspace.
    expect((await h.call("POST", `/workspaces/ws-aurora/access-requests/${list[0]!.id}/deny`, { token: owner, body: {} })).statusCode).toBe(404);
  });

  it("a request cannot be decided through another workspace the decider owns", async () => {
    const id = await pendingRequest();
    const owner = await h.tokenOf("owner");
    expect((await h.call("POST", `/workspaces/ws-solar/access-requests/${id}/approve`, { token: owner, body: {} })).statusCode).toBe(404);
    expect(await h.count("memberships")).toBe(4);
  });

  it("answers an unknown address exactly as a real one, storing nothing, and 409 for a member", async () => {
    const rafael = await h.tokenOf("outsider");
    const unknown = await h.call("POST", "/workspaces/by-slug/nope/access-request", { token: rafael, body: {} });
    const real = await h.call("POST", "/workspaces/by-slug/solar/access-request", { token: rafael, body: {} });
    expect([unknown.statusCode, unknown.body]).toEqual([real.statusCode, real.body]);
    expect(await h.count("access_requests")).toBe(1);
    const diego = await h.tokenOf("designer");
    expect((await h.call("POST", "/workspaces/by-slug/aurora/access-request", { token: diego, body: {} })).statusCode).toBe(409);
  });

  it("after a denial, the same person may ask again only once the cool-down has passed", async () => {
    const id = await pendingRequest();
    const owner = await h.tokenOf("owner");
    expect((await h.call("POST", `/workspaces/ws-aurora/access-requests/${id}/deny`, { token: owner, body: {} })).statusCode).toBe(200);
    const rafael = await h.tokenOf("outsider");
    const ask = () => h.call("POST", "/workspaces/by-slug/aurora/access-request", { token: rafael, body: {} });
    const early = await ask();
    expect(early.statusCode).toBe(429);
    expect((early.json() as { message: string }).message).toMatch(/recusado/);
    expect((await h.call("GET", "/workspaces/ws-aurora/access-requests", { token: owner })).json()).toEqual([]);
    h.clock.now += h.server.ctx.rateLimits.accessRequestCooldownMs;
    expect((await ask()).statusCode).toBe(200);
    expect((await h.call("GET", "/workspaces/ws-aurora/access-requests", { token: owner })).json()).toHaveLength(1);
  });
});

describe("workspace settings", () => {
  it("changes only the fields sent, refuses unknown fields and white-label without a plan", async () => {
    const token = await h.tokenOf("owner");
    const changed = await h.call("PATCH", "/workspaces/ws-aurora", { token, body: { themePrimaryColor: "#112233", customDomain: "App.Aurora.com.br" } });
    expect(changed.json()).toMatchObject({ name: "Estúdio Aurora", themePrimaryColor: "#112233", customDomain: "app.aurora.com.br" });
    expect((await h.call("PATCH", "/workspaces/ws-aurora", { token, body: { slug: "x" } })).statusCode).toBe(400);
    expect((await h.call("PATCH", "/workspaces/ws-aurora", { token, body: { whiteLabelEnabled: true } })).statusCode).toBe(403);
  });

  it("gives a custom domain to one workspace only, whatever the letter case; the holder may set it again", async () => {
    const token = await h.tokenOf("owner");
    expect((await h.call("PATCH", "/workspaces/ws-aurora", { token, body: { customDomain: "app.aurora.com.br" } })).statusCode).toBe(200);
    const clash = await h.call("PATCH", "/workspaces/ws-solar", { token, body: { customDomain: "APP.Aurora.com.br" } });
    expect(clash.statusCode).toBe(409);
    expect(clash.json()).toEqual({ message: "Este domínio já está em uso por outro workspace." });
    expect((await h.call("PATCH", "/workspaces/ws-aurora", { token, body: { customDomain: "App.Aurora.com.br" } })).statusCode).toBe(200);
    // Released with null, it can be claimed by the other workspace.
    expect((await h.call("PATCH", "/workspaces/ws-aurora", { token, body: { customDomain: null } })).statusCode).toBe(200);
    expect((await h.call("PATCH", "/workspaces/ws-solar", { token, body: { customDomain: "app.aurora.com.br" } })).statusCode).toBe(200);
    // The database refuses a second claim even past the route's check.
    await expect(
      h.engine.db.updateTable("workspaces").set({ custom_domain: "APP.AURORA.COM.BR" }).where("id", "=", "ws-aurora").execute(),
    ).rejects.toThrow();
  });

  it("takes a raster logo as a data address and removes it with null; other addresses are refused", async () => {
    const token = await h.tokenOf("owner");
    const png = "data:image/png;base64,iVBORw0KGgo=";
    expect((await h.call("PATCH", "/workspaces/ws-aurora/logo", { token, body: { themeLogoUrl: png } })).json()).toMatchObject({ themeLogoUrl: png });
    for (const themeLogoUrl of ["data:image/svg+xml;base64,PHN2Zz4=", "javascript:alert(1)", "https://x.test/a.png"]) {
      expect((await h.call("PATCH", "/workspaces/ws-aurora/logo", { token, body: { themeLogoUrl } })).statusCode).toBe(400);
    }
    expect((await h.call("PATCH", "/workspaces/ws-aurora/logo", { token, body: { themeLogoUrl: null } })).json()).toMatchObject({ themeLogoUrl: null });
  });
});
