// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from "vitest";
import { clearedCookie, mirrorCookie, readCookie } from "./cookies";
import { authFetch, clearAuth, getDeviceToken, getStoredUser, getToken, setSessionToken, setStoredUser } from "./session";
import { tokenStore } from "./tokenStore";
import { PROFILE_EVENT, STORAGE_KEYS } from "../constants";
import type { User } from "./types";

function clearCookies() {
  for (const entry of document.cookie.split("; ")) {
    const name = entry.split("=")[0];
    if (name) document.cookie = `${name}=; Path=/; Max-Age=0`;
  }
}

beforeEach(() => {
  localStorage.clear();
  clearCookies();
});

const USER: User = { id: "u1", name: "Olívia Prado", email: "olivia@aurora.test", avatarUrl: null };

describe("mirror cookie text", () => {
  const ROOT = "talvora.app";
  it.each([
    ["a local page", { hostname: "localhost", protocol: "http:" }, "kestrel_token=a%2Fb; Path=/; Max-Age=604800; SameSite=Lax"],
    [
      "a workspace sub-domain over https",
      { hostname: "aurora.talvora.app", protocol: "https:" },
      "kestrel_token=a%2Fb; Path=/; Max-Age=604800; Domain=.talvora.app; SameSite=Lax; Secure",
    ],
    ["the desktop origin", { hostname: "host.localhost", protocol: "talvora-ui:" }, "kestrel_token=a%2Fb; Path=/; Max-Age=604800; SameSite=Lax"],
  ])("on %s", (_case, page, expected) => {
    expect(mirrorCookie("kestrel_token", "a/b", { ...page, rootDomain: ROOT })).toBe(expected);
  });

  it("is cleared with the same domain part", () => {
    expect(clearedCookie("kestrel_token", { hostname: "talvora.app", protocol: "https:", rootDomain: ROOT })).toBe(
      "kestrel_token=; Path=/; Max-Age=0; Domain=.talvora.app; SameSite=Lax",
    );
  });

  it("is read back URI-decoded, by exact name", () => {
    expect(readCookie("xkestrel_token=no; kestrel_token=a%2Fb; other=1", "kestrel_token")).toBe("a/b");
    expect(readCookie("other=1", "kestrel_token")).toBeUndefined();
  });
});

describe("token store", () => {
  it("recreates a missing mirror cookie from storage", () => {
    localStorage.setItem(STORAGE_KEYS.token, "tok-1");
    expect(getToken()).toBe("tok-1");
    expect(readCookie(document.cookie, "kestrel_token")).toBe("tok-1");
  });

  it("copies a mirror cookie back into emptied storage", () => {
    tokenStore.setToken("tok-2");
    localStorage.removeItem(STORAGE_KEYS.token);
    expect(getToken()).toBe("tok-2");
    expect(localStorage.getItem(STORAGE_KEYS.token)).toBe("tok-2");
  });

  it("gives nothing when neither copy exists", () => {
    expect(getToken()).toBeUndefined();
  });
});

describe("session keys", () => {
  it("clearAuth forgets the session and the active workspace but keeps the device token, theme and language", () => {
    setSessionToken("tok-3");
    setStoredUser(USER);
    tokenStore.setDeviceToken("dev-1");
    for (const [key, value] of [
      [STORAGE_KEYS.workspace, "ws-1"],
      [STORAGE_KEYS.workspaceObj, "{}"],
      [STORAGE_KEYS.theme, "dark"],
      [STORAGE_KEYS.locale, "en"],
      [STORAGE_KEYS.role, "DESIGNER"],
    ] as const) {
      localStorage.setItem(key, value);
    }

    clearAuth();

    expect(getToken()).toBeUndefined();
    expect(readCookie(document.cookie, "kestrel_token")).toBeUndefined();
    for (const key of [STORAGE_KEYS.token, STORAGE_KEYS.user, STORAGE_KEYS.hasSession, STORAGE_KEYS.workspace, STORAGE_KEYS.workspaceObj]) {
      expect(localStorage.getItem(key)).toBeNull();
    }
    expect(getDeviceToken()).toBe("dev-1");
    expect(localStorage.getItem(STORAGE_KEYS.theme)).toBe("dark");
    expect(localStorage.getItem(STORAGE_KEYS.locale)).toBe("en");
    expect(localStorage.getItem(STORAGE_KEYS.role)).toBe("DESIGNER");
  });

  it("setStoredUser stores the user and announces it; a corrupt stored user reads as none", () => {
    const listener = vi.fn();
    window.addEventListener(PROFILE_EVENT, listener);
    setStoredUser(USER);
    window.removeEventListener(PROFILE_EVENT, listener);
    expect(getStoredUser()).toEqual(USER);
    expect((listener.mock.calls[0]![0] as CustomEvent).detail).toEqual(USER);

    localStorage.setItem(STORAGE_KEYS.user, "{not json");
    expect(getStoredUser()).toBeUndefined();
  });

  it("survives storage that throws: reads count as nothing stored", () => {
    const spy = vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    try {
      expect(getDeviceToken()).toBeUndefined();
      expect(getStoredUser()).toBeUndefined();
    } finally {
      spy.mockRestore();
    }
  });
});

describe("authFetch", () => {
  it("adds the bearer token only for the API server's own origin", async () => {
    setSessionToken("tok-4");
    const fetchSpy = vi.spyOn(globalThis, "fetch").mockImplementation(async () => new Response("{}"));
    try {
      await authFetch("http://localhost:3001/files/1", { headers: { "X-A": "1" } });
      await authFetch("https://storage.example.test/bucket/1");
      await authFetch("http://localhost:3002/files/1");
      const headersOf = (i: number) => new Headers((fetchSpy.mock.calls[i]![1] ?? {}).headers);
      expect(headersOf(0).get("Authorization")).toBe("Bearer tok-4");
      expect(headersOf(0).get("X-A")).toBe("1");
      expect(headersOf(1).has("Authorization")).toBe(false);
      expect(headersOf(2).has("Authorization")).toBe(false);
    } finally {
      fetchSpy.mockRestore();
    }
  });
});
