import { afterEach, describe, expect, it } from "vitest";
import { makeHarness, type Harness } from "../testing/harness.ts";
import { returnAddress, startReturn } from "./returnAddress.ts";

const LISTENER = "http://127.0.0.1:49152/";
const UI = "http://localhost:4101";

let h: Harness | undefined;
afterEach(async () => {
  await h?.close();
  h = undefined;
});

async function harness(options: { oauthStandIn: boolean }): Promise<Harness> {
  h = await makeHarness(options);
  return h;
}

function server(): Harness {
  if (!h) throw new Error("start a server first");
  return h;
}

function start(query: string, headers: Record<string, string> = {}) {
  return server().call("GET", `/auth/oauth/google/start${query}`, { headers });
}

function choose(fields: Record<string, string>) {
  return server().call("POST", "/auth/oauth/google/choose", {
    rawBody: new URLSearchParams(fields).toString(),
    headers: { "content-type": "application/x-www-form-urlencoded" },
  });
}

async function me(token: string) {
  return (await server().call("GET", "/auth/me", { token })).json() as { email: string };
}

describe("return addresses", () => {
  it.each([
    ["the host's listener", LISTENER, true],
    ["a path under the listener", "http://127.0.0.1:5000/callback", false],
    ["a query on the listener", "http://127.0.0.1:5000/?next=x", false],
    ["https", "https://127.0.0.1:5000/", false],
    ["another host", "http://evil.example:5000/", false],
    ["localhost by name", "http://localhost:5000/", false],
    ["no port", "http://127.0.0.1/", false],
    ["credentials", "http://user:pw@127.0.0.1:5000/", false],
    ["a fragment", "http://127.0.0.1:5000/#x", false],
    ["a relative path", "/login", false],
    ["not a text", ["http://127.0.0.1:5000/"], false],
  ])("redirect to %s: accepted %s", (_name, redirect, accepted) => {
    expect(startReturn(redirect, `${UI}/login`) !== undefined).toBe(accepted);
  });

  it.each([
    ["an allowed local page", `${UI}/login`, { kind: "page", origin: UI }],
    ["another site", "https://evil.example/login", undefined],
    ["no referer", undefined, undefined],
  ])("without redirect, a referer from %s", (_name, referer, expected) => {
    expect(startReturn(undefined, referer)).toEqual(expected);
  });

  it("hands the result back in the listener's query or in the page's fragment", () => {
    expect(returnAddress({ kind: "loopback", url: LISTENER }, { token: "a-b_c" })).toBe(`${LISTENER}?token=a-b_c`);
    expect(returnAddress({ kind: "loopback", url: LISTENER }, { error: "access_denied" })).toBe(`${LISTENER}?oauth_error=access_denied`);
    expect(returnAddress({ kind: "page", origin: UI }, { token: "t" })).toBe(`${UI}/login#token=t`);
  });
});

describe("Google stand-in", () => {
  it("shows a page to pick a demo account that says it exists for development and tests only", async () => {
    await harness({ oauthStandIn: true });
    const response = await start(`?redirect=${encodeURIComponent(LISTENER)}`);
    expect(response.statusCode).toBe(200);
    expect(response.headers["content-type"]).toContain("text/html");
    expect(response.headers["content-security-policy"]).toContain("frame-ancestors 'none'");
    expect(response.body).toContain("desenvolvimento e testes");
    expect(response.body).toContain("olivia@aurora.test");
    expect(response.body).toContain(`name="redirect" value="${LISTENER}"`);
    expect(response.body).toContain("Cancelar");
  });

  it("choosing an account sends the listener a real session token for that user", async () => {
    await harness({ oauthStandIn: true });
    const response = await choose({ redirect: LISTENER, user: "user-diego" });
    expect(response.statusCode).toBe(303);
    const back = new URL(response.headers.location as string);
    expect(back.origin + back.pathname).toBe(LISTENER);
    const token = back.searchParams.get("token")!;
    expect((await me(token)).email).toBe("diego@aurora.test");
  });

  it("a plain browser page gets the token in the fragment of its login page", async () => {
    await harness({ oauthStandIn: true });
    const page = await start("", { referer: `${UI}/login` });
    expect(page.body).toContain(`name="origin" value="${UI}"`);
    const response = await choose({ origin: UI, user: "user-olivia" });
    const back = new URL(response.headers.location as string);
    expect(back.origin + back.pathname).toBe(`${UI}/login`);
    const token = new URLSearchParams(back.hash.slice(1)).get("token")!;
    expect((await me(token)).email).toBe("olivia@aurora.test");
  });

  it("cancelling sends oauth_error and opens no session", async () => {
    await harness({ oauthStandIn: true });
    const response = await choose({ redirect: LISTENER, cancel: "1" });
    expect(response.headers.location).toBe(`${LISTENER}?oauth_error=access_denied`);
    expect(await server().count("sessions")).toBe(0);
  });

  it.each([
    ["a redirect to another site", { redirect: "http://evil.example:5000/", user: "user-olivia" }],
    ["a page origin that is not allowed", { origin: "https://evil.example", user: "user-olivia" }],
    ["both return fields", { redirect: LISTENER, origin: UI, user: "user-olivia" }],
    ["no return field", { user: "user-olivia" }],
    ["an account that is not a demo account", { redirect: LISTENER, user: "user-ghost" }],
  ])("refuses %s without opening a session", async (_name, fields) => {
    await harness({ oauthStandIn: true });
    const response = await choose(fields);
    expect(response.statusCode).toBe(400);
    expect(response.headers.location).toBeUndefined();
    expect(await server().count("sessions")).toBe(0);
  });

  it("refuses to start toward an address that is not the loopback listener", async () => {
    await harness({ oauthStandIn: true });
    const response = await start(`?redirect=${encodeURIComponent("https://evil.example/")}`, { referer: `${UI}/login` });
    expect(response.statusCode).toBe(400);
  });
});

describe("without the stand-in", () => {
  it.each([
    ["the desktop listener", `?redirect=${encodeURIComponent(LISTENER)}`, {}, `${LISTENER}?oauth_error=provider_unavailable`],
    ["a local page", "", { referer: `${UI}/login` }, `${UI}/login#oauth_error=provider_unavailable`],
  ])("sign-in from %s ends at once with oauth_error and no choice can be posted", async (_name, query, headers, location) => {
    await harness({ oauthStandIn: false });
    const response = await start(query, headers);
    expect(response.statusCode).toBe(302);
    expect(response.headers.location).toBe(location);
    expect((await choose({ redirect: LISTENER, user: "user-olivia" })).statusCode).toBe(404);
    expect(await server().count("sessions")).toBe(0);
  });
});
