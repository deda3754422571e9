import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { makeHarness, type Harness } from "../testing/harness.ts";

let h: Harness;
beforeEach(async () => {
  h = await makeHarness();
});
afterEach(async () => {
  await h.close();
});

const DAY_MS = 86_400_000;

async function share(token: string, body: Record<string, unknown> = { expiresInDays: 7 }) {
  return h.call("POST", "/clients/client-marca-solar/feed-share", { token, body });
}

describe("feed share links", () => {
  it("issues an unguessable token, kept only as a hash; a new link replaces the old one", async () => {
    const token = await h.tokenOf("owner");
    const first = (await share(token)).json() as { feedToken: string };
    expect(first.feedToken).toMatch(/^[A-Za-z0-9_-]{32,}$/);
    const stored = await h.engine.db.selectFrom("feed_share_links").select("token_hash").execute();
    expect(stored.map((row) => row.token_hash)).not.toContain(first.feedToken);
    expect((await h.call("GET", `/public/feed-share/${first.feedToken}`)).json()).toEqual({ valid: true, clientName: "Marca Solar", passwordRequired: false, approvalDueAt: null });

    const second = (await share(token, { expiresInDays: 30, password: "segredo 1", approvalDueAt: "2026-02-01" })).json() as { feedToken: string };
    expect((await h.call("GET", `/public/feed-share/${first.feedToken}`)).json()).toEqual({ valid: false });
    expect((await h.call("GET", `/public/feed-share/${second.feedToken}`)).json()).toMatchObject({ valid: true, passwordRequired: true, approvalDueAt: "2026-02-01" });
    const [withPassword] = await h.engine.db.selectFrom("feed_share_links").select("password_hash").where("disabled_at", "is", null).execute();
    expect(withPassword!.password_hash).toMatch(/^scrypt\$/);
  });

  it("stops working when disabled or once its days are over", async () => {
    const token = await h.tokenOf("owner");
    const { feedToken } = (await share(token, { expiresInDays: 1 })).json() as { feedToken: string };
    h.clock.now += DAY_MS - 1;
    expect((await h.call("GET", `/public/feed-share/${feedToken}`)).json()).toMatchObject({ valid: true });
    h.clock.now += 1;
    expect((await h.call("GET", `/public/feed-share/${feedToken}`)).json()).toEqual({ valid: false });

    const again = (await share(token)).json() as { feedToken: string };
    expect((await h.call("POST", "/clients/client-marca-solar/feed-share/disable", { token, body: {} })).statusCode).toBe(200);
    expect((await h.call("GET", `/public/feed-share/${again.feedToken}`)).json()).toEqual({ valid: false });
  });

  it.each([
    ["a designer", "designer", "/clients/client-marca-solar/feed-share", { expiresInDays: 7 }, 403],
    ["an unknown client", "owner", "/clients/client-nope/feed-share", { expiresInDays: 7 }, 403],
    ["more than 90 days", "owner", "/clients/client-marca-solar/feed-share", { expiresInDays: 91 }, 400],
    ["an empty password", "owner", "/clients/client-marca-solar/feed-share", { expiresInDays: 7, password: "" }, 400],
    ["a designer disabling", "designer", "/clients/client-marca-solar/feed-share/disable", {}, 403],
  ] as const)("refuses %s", async (_case, who, url, body, status) => {
    const token = await h.tokenOf(who);
    expect((await h.call("POST", url, { token, body })).statusCode).toBe(status);
    expect(await h.count("feed_share_links")).toBe(0);
  });
});

describe("Instagram report (recorded stand-in)", () => {
  it("answers the connected demo client from the recording and null for one without Instagram", async () => {
    const token = await h.tokenOf("designer");
    const report = (await h.call("GET", "/clients/client-marca-solar/instagram/report", { token })).json() as {
      profile: { username: string; followers: number };
      media: { id: string; mediaType: string }[];
      fetchedAt: string;
    };
    expect(report.profile).toMatchObject({ username: "marcasolar", followers: 12480 });
    expect(report.media.map((m) => [m.id, m.mediaType])).toEqual([
      ["ig-media-3", "CAROUSEL_ALBUM"],
      ["ig-media-2", "VIDEO"],
      ["ig-media-1", "IMAGE"],
    ]);
    h.clock.now += 60_000;
    const forced = (await h.call("GET", "/clients/client-marca-solar/instagram/report?force=1", { token })).json() as { fetchedAt: string };
    expect(Date.parse(forced.fetchedAt) - Date.parse(report.fetchedAt)).toBe(60_000);
    expect((await h.call("GET", "/clients/client-padaria-sol/instagram/report", { token })).json()).toBeNull();
  });

  it("is refused outside the client's workspace and without a session", async () => {
    const { token } = await h.signIn("nina@exemplo.test", "Nina#Convite1");
    expect((await h.call("GET", "/clients/client-marca-solar/instagram/report", { token })).statusCode).toBe(403);
    expect((await h.call("GET", "/clients/client-marca-solar/instagram/report")).statusCode).toBe(401);
  });
});
