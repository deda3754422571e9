import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { makeHarness, type Harness } from "../testing/harness.ts";

let h: Harness;
beforeEach(async () => {
  h = await makeHarness({ bodyLimit: 2048 });
});
afterEach(async () => {
  await h.close();
});

describe("request bodies", () => {
  it("answers malformed JSON with 400 and a message, storing nothing", async () => {
    const response = await h.call("POST", "/auth/login", { rawBody: '{"email": "olivia@aurora.test",' });
    expect(response.statusCode).toBe(400);
    expect(response.json()).toEqual({ message: "JSON malformado no corpo da requisição." });
    expect(await h.count("login_challenges")).toBe(0);
  });

  it("answers an oversized body with 413 and a message, storing nothing", async () => {
    const body = { email: "olivia@aurora.test", password: "x".repeat(4096) };
    const response = await h.call("POST", "/auth/login", { body });
    expect(response.statusCode).toBe(413);
    expect(response.json()).toEqual({ message: "Corpo da requisição grande demais." });
    expect(await h.count("login_challenges")).toBe(0);
  });

  it.each([
    ["a JSON list", "[]"],
    ["a JSON text", '"hello"'],
    ["an empty body", ""],
  ])("refuses %s where an object is expected", async (_case, rawBody) => {
    const response = await h.call("POST", "/auth/login", { rawBody });
    expect(response.statusCode).toBe(400);
    expect((response.json() as { message: string }).message).toBeTruthy();
  });

  it("accepts the JSON content type on a request without body", async () => {
    const response = await h.call("GET", "/public/signup-mode");
    expect(response.statusCode).toBe(200);
    expect(response.json()).toEqual({ gated: true });
  });

  it("answers an unknown path with 404 and a message", async () => {
    const response = await h.call("GET", "/nope");
    expect(response.statusCode).toBe(404);
    expect((response.json() as { message: string }).message).toBeTruthy();
  });
});

describe("errors before any route runs", () => {
  it.each([
    ["a malformed percent-encoding", "/invites/%zz", 400],
    ["a malformed percent-encoding on an unknown path", "/nope/%E0%A4%A", 400],
    ["an over-long parameter", `/workspaces/${"a".repeat(300)}/members`, 414],
    ["an unknown path", "/secret-admin-panel", 404],
  ])("answer %s with a Portuguese message and without echoing the address", async (_case, url, status) => {
    const response = await h.call("GET", url);
    expect(response.statusCode).toBe(status);
    const body = response.json() as Record<string, unknown>;
    expect(Object.keys(body)).toEqual(["message"]);
    expect(response.body).not.toContain(url.slice(1, 12));
  });

  it("answers JSON nested too deeply with a message that says so", async () => {
    const response = await h.call("POST", "/auth/login", { rawBody: "[".repeat(1000) + "]".repeat(1000) });
    expect(response.statusCode).toBe(400);
    expect((response.json() as { message: string }).message).toMatch(/aninhado demais/);
  });

  it("answers huge request headers with 431 and a Portuguese message", async () => {
    const { request } = await import("node:http");
    await h.server.app.listen({ port: 0, host: "127.0.0.1" });
    const port = (h.server.app.server.address() as import("node:net").AddressInfo).port;
    const answer = await new Promise<{ status: number; body: string }>((resolve, reject) => {
      const req = request({ host: "127.0.0.1", port, path: "/public/signup-mode", headers: { "x-big": "a".repeat(40_000) } }, (res) => {
        let body = "";
        res.on("data", (chunk: Buffer) => (body += chunk.toString("utf8")));
        res.on("end", () => resolve({ status: res.statusCode ?? 0, body }));
      });
      req.on("error", reject);
      req.end();
    });
    expect(answer.status).toBe(431);
    expect(JSON.parse(answer.body)).toEqual({ message: "Cabeçalhos da requisição grandes demais." });
  });
});

describe("credentials", () => {
  it.each([
    ["no Authorization header", {}],
    ["an unknown token", { token: "made-up-token" }],
    ["a malformed header", { headers: { authorization: "Basic abc" } }],
  ])("answers /auth/me with 401 and a message for %s", async (_case, options) => {
    const response = await h.call("GET", "/auth/me", options);
    expect(response.statusCode).toBe(401);
    expect((response.json() as { message: string }).message).toBeTruthy();
  });
});

describe("cross-origin answers", () => {
  it.each([
    ["talvora-ui://host.localhost", true],
    ["http://localhost:1420", true],
    ["http://127.0.0.1:4101", true],
    ["http://localhost", true],
    ["https://localhost:1420", false],
    ["http://localhost.evil.test:1420", false],
    ["https://example.test", false],
  ])("preflight from %s allowed: %s", async (origin, allowed) => {
    const response = await h.call("OPTIONS", "/auth/me", {
      headers: { origin, "access-control-request-method": "GET", "access-control-request-headers": "authorization" },
    });
    expect(response.statusCode).toBe(204);
    if (allowed) {
      expect(response.headers["access-control-allow-origin"]).toBe(origin);
      expect(String(response.headers["access-control-allow-headers"])).toMatch(/Authorization/);
      expect(String(response.headers["access-control-allow-headers"])).toMatch(/Content-Type/);
    } else {
      expect(response.headers["access-control-allow-origin"]).toBeUndefined();
    }
  });

  it("labels error answers for an allowed origin too, so the page can read the message", async () => {
    const response = await h.call("GET", "/auth/me", { headers: { origin: "talvora-ui://host.localhost" } });
    expect(response.statusCode).toBe(401);
    expect(response.headers["access-control-allow-origin"]).toBe("talvora-ui://host.localhost");
  });
});

describe("profile", () => {
  it("changes only the fields a user may change", async () => {
    const { token } = await h.signIn("diego@aurora.test", "Aurora#Design1");
    const ok = await h.call("PATCH", "/auth/me", {
      token,
      body: { name: " Diego M. ", bio: "Ilustra", areas: ["Design"], cursorColor: "#AA33ff", portfolioUrl: "https://diego.test" },
    });
    expect(ok.statusCode).toBe(200);
    expect(ok.json()).toMatchObject({ name: "Diego M.", bio: "Ilustra", areas: ["Design"], cursorColor: "#AA33ff", email: "diego@aurora.test" });

    const refused = await h.call("PATCH", "/auth/me", { token, body: { platformRole: "SUPERADMIN", email: "x@y.test" } });
    expect(refused.statusCode).toBe(400);
    expect((refused.json() as { message: string[] }).message).toEqual([
      "O campo platformRole não pode ser alterado.",
      "O campo email não pode ser alterado.",
    ]);
    const me = await h.call("GET", "/auth/me", { token });
    expect(me.json()).toMatchObject({ platformRole: null, email: "diego@aurora.test", name: "Diego M." });
  });

  it.each([
    [{ name: "" }],
    [{ cursorColor: "red" }],
    [{ portfolioUrl: "javascript:alert(1)" }],
    [{ avatarUrl: "data:text/html;base64,PHA+" }],
    [{ areas: "Design" }],
  ])("refuses the invalid change %j and keeps the profile", async (body) => {
    const { token } = await h.signIn("diego@aurora.test", "Aurora#Design1");
    const response = await h.call("PATCH", "/auth/me", { token, body });
    expect(response.statusCode).toBe(400);
    expect((await h.call("GET", "/auth/me", { token })).json()).toMatchObject({ name: "Diego Martins", cursorColor: null });
  });
});

describe("social sign-in start", () => {
  it.each([
    ["the desktop loopback listener", "?redirect=http%3A%2F%2F127.0.0.1%3A45123%2F", {}, "http://127.0.0.1:45123/?oauth_error=provider_unavailable"],
    ["a local page", "", { referer: "http://localhost:4101/login" }, "http://localhost:4101/login#oauth_error=provider_unavailable"],
  ])("sends %s back with oauth_error", async (_case, query, headers, location) => {
    const response = await h.call("GET", `/auth/oauth/google/start${query}`, { headers });
    expect(response.statusCode).toBe(302);
    expect(response.headers.location).toBe(location);
  });

  it.each([
    ["another host", "?redirect=https%3A%2F%2Fevil.test%2F"],
    ["a loopback address with a path", "?redirect=http%3A%2F%2F127.0.0.1%3A4000%2Fsteal"],
  ])("never redirects to %s", async (_case, query) => {
    const response = await h.call("GET", `/auth/oauth/google/start${query}`, { headers: { referer: "https://evil.test/" } });
    expect(response.statusCode).toBe(400);
  });
});
