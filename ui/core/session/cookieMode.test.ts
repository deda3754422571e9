// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from "vitest";

// A browser build with cookie sessions switched on.
vi.mock("../config/buildSettings", () => ({
  buildSettings: { apiUrl: "", authCookieMode: "1", rootDomain: "talvora.app", productionApiUrl: "https://api.talvora.app" },
}));

const { getToken, setSessionToken, storeSignIn, clearAuth, isCookieAuthMode } = await import("./session");
const { STORAGE_KEYS } = await import("../constants");

beforeEach(() => {
  localStorage.clear();
  delete (window as { __HOST_INTERNALS__?: unknown }).__HOST_INTERNALS__;
});

describe("cookie mode", () => {
  it("keeps only the session marker and reports the fixed cookie credential", () => {
    setSessionToken("server-side-token");
    expect(localStorage.getItem(STORAGE_KEYS.token)).toBeNull();
    expect(localStorage.getItem(STORAGE_KEYS.hasSession)).toBe("1");
    expect(isCookieAuthMode()).toBe(true);
    expect(getToken()).toBe("cookie-session");
    clearAuth();
    expect(getToken()).toBeUndefined();
  });

  it("does not store the token from a sign-in answer either", () => {
    storeSignIn({ access_token: "abc", user: { id: "u", name: "U", email: "u@x.test", avatarUrl: null } });
    expect(localStorage.getItem(STORAGE_KEYS.token)).toBeNull();
    expect(getToken()).toBe("cookie-session");
  });

  it("is never used inside the desktop host, even with the build switch on", () => {
    (window as { __HOST_INTERNALS__?: unknown }).__HOST_INTERNALS__ = {};
    setSessionToken("tok");
    expect(localStorage.getItem(STORAGE_KEYS.token)).toBe("tok");
    expect(getToken()).toBe("tok");
  });
});
