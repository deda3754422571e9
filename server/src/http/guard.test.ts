import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { makeHarness, type Harness } from "../testing/harness.ts";
import { isPublicRoute } from "./guard.ts";

let h: Harness;
beforeAll(async () => {
  // Every optional family switched on, so that all of their routes are registered.
  h = await makeHarness({ oauthStandIn: true, updatesDir: "/nonexistent" });
});
afterAll(async () => {
  await h.close();
});

/** A concrete address for a route pattern: every parameter and wildcard filled in. */
function addressOf(url: string): string {
  return url.replace(/:[A-Za-z]+/g, "x").replace(/\*/g, "x");
}

describe("guarded by default", () => {
  it("registers the routes of every family", () => {
    expect(h.server.routes.length).toBeGreaterThan(30);
    expect(h.server.routes).toContainEqual({ method: "GET", url: "/workspaces/:id/tasks" });
  });

  it("answers 401 without a token on every route that is not on the public list", async () => {
    const guarded = h.server.routes.filter((route) => !isPublicRoute(route.method, route.url, true));
    expect(guarded.length).toBeGreaterThan(25);
    const failures: string[] = [];
    for (const { method, url } of guarded) {
      const response = await h.server.app.inject({
        method: method as "GET",
        url: addressOf(url),
        headers: { "content-type": "application/json" },
        payload: method === "GET" || method === "HEAD" ? undefined : "{}",
      });
      if (response.statusCode !== 401) failures.push(`${method} ${url} → ${response.statusCode}`);
      else if (method !== "HEAD") expect(response.json()).toEqual({ message: expect.any(String) });
    }
    expect(failures).toEqual([]);
  });

  it.each([
    ["GET", "/public/signup-mode", false, true],
    ["HEAD", "/desktop/update.json", false, true],
    ["POST", "/auth/login", false, true],
    ["GET", "/invites/:token", false, true],
    ["POST", "/invites/accept", false, false],
    ["GET", "/__test__/outbox", true, true],
    ["GET", "/__test__/outbox", false, false],
    ["GET", "/publicity", false, false],
  ])("%s %s with test controls %s is public: %s", (method, url, testControls, expected) => {
    expect(isPublicRoute(method, url, testControls)).toBe(expected);
  });

  it("reads no body before the session is checked", async () => {
    // A guarded route's body parser never runs for an anonymous caller: malformed JSON still answers 401.
    const response = await h.call("PATCH", "/workspaces/ws-aurora/logo", { rawBody: "{not json" });
    expect(response.statusCode).toBe(401);
  });
});
