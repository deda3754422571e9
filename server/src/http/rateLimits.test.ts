import { afterEach, describe, expect, it } from "vitest";
import { makeHarness, type CallOptions, type Harness } from "../testing/harness.ts";
import { DEFAULT_RATE_LIMITS, type RateLimits } from "./rateLimits.ts";

const OLIVIA = { email: "olivia@aurora.test", password: "Aurora#Dono1" };
const DIEGO = { email: "diego@aurora.test", password: "Aurora#Design1" };
const ONE_PER_HOUR = { max: 1, windowMs: 60 * 60 * 1000 };

let h: Harness | undefined;
afterEach(async () => {
  await h?.close();
  h = undefined;
});

async function harness(rateLimits: Partial<RateLimits>): Promise<Harness> {
  h = await makeHarness({ rateLimits });
  return h;
}

function messageOf(response: { json(): unknown }): string {
  return (response.json() as { message: string }).message;
}

describe("abuse limits", () => {
  it("are on by default, at most a handful of e-mail codes per account per hour", () => {
    expect(DEFAULT_RATE_LIMITS.challengesPerHour).toBeLessThanOrEqual(10);
    expect(DEFAULT_RATE_LIMITS.signIn.max).toBeLessThanOrEqual(50);
  });

  it.each<[string, Partial<RateLimits>, "GET" | "POST", string, CallOptions | ((h: Harness) => Promise<CallOptions>)]>([
    ["sign-in", { signIn: ONE_PER_HOUR }, "POST", "/auth/login", { body: { email: "ghost@aurora.test", password: "x" } }],
    ["code checks", { verify: ONE_PER_HOUR }, "POST", "/auth/login/verify", { body: { challengeId: "nope", code: "123456" } }],
    ["code resends", { resend: ONE_PER_HOUR }, "POST", "/auth/login/resend", { body: { challengeId: "nope" } }],
    ["invite look-ups", { inviteLookup: ONE_PER_HOUR }, "GET", "/invites/some-token", {}],
    [
      "name checks",
      { nameCheck: ONE_PER_HOUR },
      "GET",
      "/workspaces/check-name?name=Nova",
      async (server) => ({ token: (await server.signIn(DIEGO.email, DIEGO.password)).token }),
    ],
    [
      "access requests",
      { accessRequest: ONE_PER_HOUR },
      "POST",
      "/workspaces/by-slug/nope/access-request",
      async (server) => ({ token: (await server.signIn(DIEGO.email, DIEGO.password)).token, body: {} }),
    ],
  ])("limit %s per address with 429 and a Portuguese message", async (_name, limits, method, url, options) => {
    const server = await harness(limits);
    const call = typeof options === "function" ? await options(server) : options;
    const first = await server.call(method, url, call);
    expect(first.statusCode).not.toBe(429);
    const second = await server.call(method, url, call);
    expect(second.statusCode).toBe(429);
    expect(messageOf(second)).toMatch(/^Muitas tentativas\. Aguarde \d+ minutos? e tente novamente\.$/);
  });

  it("limit sign-in per account whatever the address, leaving other accounts alone", async () => {
    const server = await harness({ signInPerAccount: { max: 2, windowMs: 10 * 60 * 1000 } });
    const login = (body: object, ip: string) => server.server.app.inject({ method: "POST", url: "/auth/login", payload: body, remoteAddress: ip });
    expect((await login(OLIVIA, "10.0.0.1")).statusCode).toBe(200);
    expect((await login({ ...OLIVIA, email: "OLIVIA@aurora.test" }, "10.0.0.2")).statusCode).toBe(200);
    const third = await login(OLIVIA, "10.0.0.3");
    expect(third.statusCode).toBe(429);
    expect((await login(DIEGO, "10.0.0.3")).statusCode).toBe(200);
    server.clock.now += 10 * 60 * 1000;
    expect((await login(OLIVIA, "10.0.0.3")).statusCode).toBe(200);
  });

  it("cap the e-mail codes an account gets per hour, even with the right password", async () => {
    const server = await harness({ challengesPerHour: 2 });
    const login = () => server.call("POST", "/auth/login", { body: OLIVIA });
    expect((await login()).statusCode).toBe(200);
    expect((await login()).statusCode).toBe(200);
    const third = await login();
    expect(third.statusCode).toBe(429);
    expect(messageOf(third)).toMatch(/códigos/);
    expect(await server.count("login_challenges")).toBe(2);
    server.clock.now += 60 * 60 * 1000;
    expect((await login()).statusCode).toBe(200);
  });
});
