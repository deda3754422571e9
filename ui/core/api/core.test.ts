// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import { api, deviceLabelOf } from "./core";
import { clearAuth, getToken } from "../session/session";
import { clearCache } from "../http/cache";
import { STORAGE_KEYS } from "../constants";

const USER = { id: "u1", name: "Olívia", email: "olivia@aurora.test", avatarUrl: null };

let fetchSpy: MockInstance<typeof fetch>;
function answerWith(...bodies: unknown[]) {
  for (const body of bodies) fetchSpy.mockImplementationOnce(async () => new Response(JSON.stringify(body), { status: 200 }));
}
function sentBody(call: number): Record<string, unknown> {
  return JSON.parse(String(fetchSpy.mock.calls[call]![1]!.body)) as Record<string, unknown>;
}

beforeEach(() => {
  localStorage.clear();
  clearCache();
  fetchSpy = vi.spyOn(globalThis, "fetch");
});
afterEach(() => {
  fetchSpy.mockRestore();
  clearAuth();
});

describe("sign-in operations", () => {
  it("a code challenge leaves the user signed out and carries the server's address, else the typed one", async () => {
    answerWith({ challenge: true, challengeId: "c1", email: "olivia@aurora.test" }, { challenge: true, challengeId: "c2" });
    await expect(api.login("OLIVIA@aurora.test", "pw")).resolves.toEqual({ ok: false, challengeId: "c1", email: "olivia@aurora.test" });
    await expect(api.login("typed@x.test", "pw")).resolves.toEqual({ ok: false, challengeId: "c2", email: "typed@x.test" });
    expect(getToken()).toBeUndefined();
    expect(sentBody(0)).toEqual({ email: "OLIVIA@aurora.test", password: "pw" });
  });

  it("verifyLoginCode with the remember box off never stores a device token, even when the server sends one", async () => {
    answerWith({ access_token: "tok", user: USER, deviceToken: "dev-unwanted" });
    await api.verifyLoginCode("c1", "123456", false);
    expect(localStorage.getItem(STORAGE_KEYS.deviceToken)).toBeNull();
    expect(getToken()).toBe("tok");
    expect(localStorage.getItem(STORAGE_KEYS.hasSession)).toBe("1");
    expect(JSON.parse(localStorage.getItem(STORAGE_KEYS.user)!)).toEqual(USER);
    expect(sentBody(0)).toMatchObject({ challengeId: "c1", code: "123456", rememberDevice: false, deviceLabel: expect.any(String) });
  });

  it("a remembered device survives sign-out and is sent with the next login", async () => {
    answerWith({ access_token: "tok", user: USER, deviceToken: "dev-1" }, { access_token: "tok2", user: USER });
    await api.verifyLoginCode("c1", "123456", true);
    clearAuth();
    const result = await api.login("olivia@aurora.test", "pw");
    expect(result).toEqual({ ok: true, user: USER });
    expect(sentBody(1)).toEqual({ email: "olivia@aurora.test", password: "pw", deviceToken: "dev-1" });
    expect(getToken()).toBe("tok2");
  });

  it("sends POSTs without fields as {} and encodes the invite token in the path", async () => {
    answerWith({ ok: true }, { valid: false });
    await api.logoutAllDevices();
    await api.inviteInfo("a/b c");
    expect(fetchSpy.mock.calls[0]![1]!.body).toBe("{}");
    expect(fetchSpy.mock.calls[1]![0]).toBe("http://localhost:3001/invites/a%2Fb%20c");
  });
});

describe("deviceLabel", () => {
  it.each([
    ["a long user agent is cut to 120 characters", "x".repeat(300), "x".repeat(120)],
    ["a short one is kept", "Mozilla/5.0", "Mozilla/5.0"],
    ["no navigator gives an empty label", undefined, ""],
  ])("%s", (_case, agent, expected) => {
    expect(deviceLabelOf(agent)).toBe(expected);
  });
});

describe("cached operations", () => {
  it("two simultaneous listMembers calls for one workspace send one request", async () => {
    answerWith([{ id: "m1" }]);
    const [a, b] = await Promise.all([api.listMembers("ws1"), api.listMembers("ws1")]);
    expect(fetchSpy).toHaveBeenCalledTimes(1);
    expect(a).toEqual([{ id: "m1" }]);
    expect(b).toEqual(a);
  });

  it("updateMember drops the workspace's member list so the next read loads again", async () => {
    answerWith([{ id: "m1" }], { ok: true }, [{ id: "m1", canConfirmDisputes: true }]);
    await api.listMembers("ws1");
    await api.updateMember("ws1", "m1", { canConfirmDisputes: true });
    await expect(api.listMembers("ws1")).resolves.toEqual([{ id: "m1", canConfirmDisputes: true }]);
    expect(fetchSpy).toHaveBeenCalledTimes(3);
  });
});
