import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { Passwords } from "../security/passwords.ts";
import { makeHarness, type Harness } from "../testing/harness.ts";
import { CODE_LIFETIME_MS, MAX_FAILED_ATTEMPTS } from "./challenges.ts";

const OWNER = { email: "olivia@aurora.test", password: "Aurora#Dono1" };
const DESIGNER = { email: "diego@aurora.test", password: "Aurora#Design1" };

let h: Harness;
beforeEach(async () => {
  h = await makeHarness();
});
afterEach(async () => {
  await h.close();
});

async function startChallenge(user = OWNER) {
  const response = await h.call("POST", "/auth/login", { body: user });
  expect(response.statusCode).toBe(200);
  const body = response.json() as { challenge: boolean; challengeId: string; email: string };
  const code = h.server.ctx.outbox!.list(user.email).at(-1)!.code;
  return { ...body, code };
}

function wrongCodeFor(code: string): string {
  return code === "000000" ? "111111" : "000000";
}

describe("password step", () => {
  it("answers a right password with a code challenge and sends the code, opening no session", async () => {
    const challenge = await startChallenge();
    expect(challenge).toMatchObject({ challenge: true, email: OWNER.email });
    expect(challenge.code).toMatch(/^\d{6}$/);
    expect(await h.count("sessions")).toBe(0);
  });

  it.each([
    ["a wrong password", { email: OWNER.email, password: "nope" }, 401],
    ["an unknown e-mail", { email: "ghost@aurora.test", password: "Aurora#Dono1" }, 401],
    ["a missing password", { email: OWNER.email }, 400],
    ["a password that is not text", { email: OWNER.email, password: 42 }, 400],
  ])("refuses %s with a message and stores nothing", async (_case, body, status) => {
    const response = await h.call("POST", "/auth/login", { body });
    expect(response.statusCode).toBe(status);
    expect(typeof (response.json() as { message: unknown }).message).toBe("string");
    expect(await h.count("login_challenges")).toBe(0);
    expect(await h.count("sessions")).toBe(0);
  });

  it("upgrades a hash made at an older, weaker cost at the next sign-in", async () => {
    const weak = await new Passwords({ N: 2 ** 8, r: 8, p: 1 }).hash(OWNER.password);
    await h.engine.db.updateTable("users").set({ password_hash: weak }).where("id", "=", "user-olivia").execute();
    expect((await h.call("POST", "/auth/login", { body: OWNER })).statusCode).toBe(200);
    const stored = await h.engine.db.selectFrom("users").select("password_hash").where("id", "=", "user-olivia").executeTakeFirstOrThrow();
    expect(stored.password_hash).not.toBe(weak);
    expect(h.server.ctx.passwords.needsRehash(stored.password_hash)).toBe(false);
    expect((await h.call("POST", "/auth/login", { body: OWNER })).statusCode).toBe(200);
    // A wrong password changes nothing.
    await h.engine.db.updateTable("users").set({ password_hash: weak }).where("id", "=", "user-olivia").execute();
    expect((await h.call("POST", "/auth/login", { body: { ...OWNER, password: "nope" } })).statusCode).toBe(401);
    expect((await h.engine.db.selectFrom("users").select("password_hash").where("id", "=", "user-olivia").executeTakeFirstOrThrow()).password_hash).toBe(weak);
  });

  it("matches the e-mail regardless of letter case and surrounding spaces", async () => {
    const response = await h.call("POST", "/auth/login", { body: { email: "  OLIVIA@Aurora.test ", password: OWNER.password } });
    expect(response.json()).toMatchObject({ challenge: true });
  });
});

describe("code step", () => {
  it("opens a session for the right code and returns the user", async () => {
    const { challengeId, code } = await startChallenge();
    const response = await h.call("POST", "/auth/login/verify", { body: { challengeId, code, rememberDevice: false, deviceLabel: "x" } });
    expect(response.statusCode).toBe(200);
    const body = response.json() as { access_token: string; user: { email: string }; deviceToken?: string };
    expect(body.user.email).toBe(OWNER.email);
    expect(body.deviceToken).toBeUndefined();
    const me = await h.call("GET", "/auth/me", { token: body.access_token });
    expect(me.json()).toMatchObject({ id: "user-olivia", name: "Olívia Prado", platformRole: null, areas: [] });
  });

  it("refuses a replayed code", async () => {
    const { challengeId, code } = await startChallenge();
    await h.call("POST", "/auth/login/verify", { body: { challengeId, code } });
    const replay = await h.call("POST", "/auth/login/verify", { body: { challengeId, code } });
    expect(replay.statusCode).toBe(400);
    expect(replay.json()).toEqual({ message: "Este código já foi usado. Entre novamente." });
    expect(await h.count("sessions")).toBe(1);
  });

  it("refuses a wrong code without opening a session, and locks the challenge after repeated wrong codes", async () => {
    const { challengeId, code } = await startChallenge();
    const wrong = wrongCodeFor(code);
    for (let i = 1; i < MAX_FAILED_ATTEMPTS; i++) {
      const response = await h.call("POST", "/auth/login/verify", { body: { challengeId, code: wrong } });
      expect(response.statusCode).toBe(401);
      expect(response.json()).toEqual({ message: "Código incorreto." });
    }
    const last = await h.call("POST", "/auth/login/verify", { body: { challengeId, code: wrong } });
    expect(last.statusCode).toBe(429);
    // Locked for good: even the right code and a resend are refused now.
    expect((await h.call("POST", "/auth/login/verify", { body: { challengeId, code } })).statusCode).toBe(429);
    expect((await h.call("POST", "/auth/login/resend", { body: { challengeId } })).statusCode).toBe(429);
    expect(await h.count("sessions")).toBe(0);
  });

  it("refuses a code once it has expired, and a resent code works with a fresh lifetime", async () => {
    const { challengeId, code } = await startChallenge();
    h.clock.now += CODE_LIFETIME_MS;
    const late = await h.call("POST", "/auth/login/verify", { body: { challengeId, code } });
    expect(late.statusCode).toBe(400);
    expect(late.json()).toEqual({ message: "O código expirou. Peça um novo código." });

    const resend = await h.call("POST", "/auth/login/resend", { body: { challengeId } });
    expect(resend.statusCode).toBe(200);
    const fresh = h.server.ctx.outbox!.list(OWNER.email).at(-1)!.code;
    const ok = await h.call("POST", "/auth/login/verify", { body: { challengeId, code: fresh } });
    expect(ok.statusCode).toBe(200);
  });

  it.each([
    ["an unknown challenge", { challengeId: "nope", code: "123456" }, 400],
    ["a missing code", { challengeId: "nope" }, 400],
    ["a non-boolean remember flag", { challengeId: "nope", code: "123456", rememberDevice: "yes" }, 400],
  ])("refuses %s with a message", async (_case, body, status) => {
    const response = await h.call("POST", "/auth/login/verify", { body });
    expect(response.statusCode).toBe(status);
    expect((response.json() as { message: unknown }).message).toBeTruthy();
    expect(await h.count("sessions")).toBe(0);
  });
});

describe("one live code per account", () => {
  it("a new sign-in closes the earlier code: it no longer works, right or wrong, and cannot be resent", async () => {
    const older = await startChallenge();
    const newer = await startChallenge();
    const closed = "Este código foi substituído por um mais novo. Use o último código enviado.";
    for (const code of [older.code, wrongCodeFor(older.code)]) {
      const answer = await h.call("POST", "/auth/login/verify", { body: { challengeId: older.challengeId, code } });
      expect(answer.statusCode).toBe(400);
      expect(answer.json()).toEqual({ message: closed });
    }
    expect((await h.call("POST", "/auth/login/resend", { body: { challengeId: older.challengeId } })).json()).toEqual({ message: closed });
    expect(await h.count("sessions")).toBe(0);
    const ok = await h.call("POST", "/auth/login/verify", { body: { challengeId: newer.challengeId, code: newer.code } });
    expect(ok.statusCode).toBe(200);
  });

  it("another account's sign-in leaves the code open", async () => {
    const olivia = await startChallenge();
    await startChallenge(DESIGNER);
    const ok = await h.call("POST", "/auth/login/verify", { body: { challengeId: olivia.challengeId, code: olivia.code } });
    expect(ok.statusCode).toBe(200);
  });
});

describe("remembered devices", () => {
  it("lets a remembered device skip the code, for its own user only", async () => {
    const { deviceToken } = await h.signIn(OWNER.email, OWNER.password, true);
    expect(deviceToken).toBeTruthy();

    const again = await h.call("POST", "/auth/login", { body: { ...OWNER, deviceToken } });
    expect(again.json()).toMatchObject({ access_token: expect.any(String), user: { id: "user-olivia" } });

    // Another account presenting Olívia's device token still gets the code step.
    const other = await h.call("POST", "/auth/login", { body: { ...DESIGNER, deviceToken } });
    expect(other.json()).toMatchObject({ challenge: true });
  });

  it("still asks for the password with a remembered device", async () => {
    const { deviceToken } = await h.signIn(OWNER.email, OWNER.password, true);
    const response = await h.call("POST", "/auth/login", { body: { email: OWNER.email, password: "wrong", deviceToken } });
    expect(response.statusCode).toBe(401);
  });

  it("stops remembering the device after 30 days", async () => {
    const { deviceToken } = await h.signIn(OWNER.email, OWNER.password, true);
    h.clock.now += 30 * 24 * 60 * 60 * 1000;
    const response = await h.call("POST", "/auth/login", { body: { ...OWNER, deviceToken } });
    expect(response.json()).toMatchObject({ challenge: true });
  });
});

describe("logout", () => {
  it("revokes every session and device token of the user, and leaves other users alone", async () => {
    const first = await h.signIn(OWNER.email, OWNER.password, true);
    const second = await h.signIn(OWNER.email, OWNER.password);
    const designer = await h.signIn(DESIGNER.email, DESIGNER.password);

    const logout = await h.call("POST", "/auth/logout", { token: second.token, body: {} });
    expect(logout.statusCode).toBe(200);

    for (const token of [first.token, second.token]) {
      const me = await h.call("GET", "/auth/me", { token });
      expect(me.statusCode).toBe(401);
      expect((me.json() as { message: string }).message).toBeTruthy();
    }
    const again = await h.call("POST", "/auth/login", { body: { ...OWNER, deviceToken: first.deviceToken } });
    expect(again.json()).toMatchObject({ challenge: true });
    expect((await h.call("GET", "/auth/me", { token: designer.token })).statusCode).toBe(200);
  });
});
