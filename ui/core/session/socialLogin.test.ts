// @vitest-environment jsdom
import { describe, expect, it, vi } from "vitest";
import { desktopSocialLoginHandler, readOAuthRedirect, type DesktopSignInDeps } from "./socialLogin";

function desktopDeps(overrides: Partial<DesktopSignInDeps> = {}): DesktopSignInDeps {
  return {
    invoke: vi.fn(async () => "tok-from-browser"),
    apiBase: () => "https://api.talvora.app",
    complete: vi.fn(async () => undefined),
    loadPage: vi.fn(),
    logError: vi.fn(),
    ...overrides,
  };
}

describe("desktop social sign-in", () => {
  it("asks the host for a token, completes the sign-in and opens the workspace chooser", async () => {
    const deps = desktopDeps();
    await desktopSocialLoginHandler(deps)("google");
    expect(deps.invoke).toHaveBeenCalledWith("google_login", { apiBase: "https://api.talvora.app" });
    expect(deps.complete).toHaveBeenCalledWith("tok-from-browser");
    expect(deps.loadPage).toHaveBeenCalledWith("/select-workspace");
  });

  it.each([
    ["the host's error", vi.fn(async () => Promise.reject("timeout"))],
    ["an empty token", vi.fn(async () => "")],
  ])("only logs %s and leaves the page alone", async (_case, invoke) => {
    const deps = desktopDeps({ invoke });
    await desktopSocialLoginHandler(deps)("google");
    expect(deps.logError).toHaveBeenCalledWith("[desktop oauth] falhou:", expect.anything());
    expect(deps.complete).not.toHaveBeenCalled();
    expect(deps.loadPage).not.toHaveBeenCalled();
  });
});

describe("readOAuthRedirect", () => {
  it.each([
    ["a token", "#token=abc%2B1", { token: "abc+1" }],
    ["an error", "#oauth_error=access_denied", { error: "access_denied" }],
  ])("reads %s and removes the fragment without a new history entry", (_case, hash, expected) => {
    window.history.replaceState(null, "", `/login?invite=x${hash}`);
    const before = window.history.length;
    expect(readOAuthRedirect()).toEqual(expected);
    expect(window.location.hash).toBe("");
    expect(window.location.pathname + window.location.search).toBe("/login?invite=x");
    expect(window.history.length).toBe(before);
  });

  it("gives nothing and keeps an unrelated fragment", () => {
    window.history.replaceState(null, "", "/login#section");
    expect(readOAuthRedirect()).toBeUndefined();
    expect(window.location.hash).toBe("#section");
  });
});
