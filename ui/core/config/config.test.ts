import { describe, expect, it } from "vitest";
import { resolveApiBase } from "./apiBase";
import { cookieAuthAllowed, runtimeShell } from "./runtime";
import { isRootHost, tenantSlugOf } from "./tenant";

const PROD = "https://api.talvora.app";

describe("API base address", () => {
  it.each([
    ["BOM, spaces and trailing slashes removed", "\uFEFF  https://api.example.test// ", "app.example.test", "https://api.example.test"],
    ["empty on localhost means the local server", "", "localhost", "http://localhost:3001"],
    ["empty on 127.0.0.1 means the local server", "  ", "127.0.0.1", "http://localhost:3001"],
    ["empty on any other host means production", "", "host.localhost", PROD],
    ["only a BOM counts as empty", "\uFEFF", "aurora.talvora.app", PROD],
    ["a port survives", "http://localhost:3101/", "localhost", "http://localhost:3101"],
  ])("%s", (_case, configured, hostname, expected) => {
    expect(resolveApiBase(configured, hostname, PROD)).toBe(expected);
  });
});

describe("runtime shell and cookie sessions", () => {
  it.each([
    ["plain browser", {}, "browser", true],
    ["desktop host", { __HOST_INTERNALS__: {} }, "desktop", false],
    ["desktop host even when its object is undefined", { __HOST_INTERNALS__: undefined }, "desktop", false],
    ["mobile shell", { Capacitor: {} }, "mobile", false],
  ])("%s", (_case, globals, shell, cookiesWithSetting) => {
    expect(runtimeShell(globals)).toBe(shell);
    expect(cookieAuthAllowed("1", globals)).toBe(cookiesWithSetting);
    expect(cookieAuthAllowed("", globals)).toBe(false);
    expect(cookieAuthAllowed("true", globals)).toBe(false);
  });

  it("never allows cookie sessions without a window", () => {
    expect(cookieAuthAllowed("1", undefined)).toBe(false);
  });
});

describe("tenant addressing", () => {
  const ROOT = "talvora.app";
  it.each([
    ["the root domain itself", "talvora.app", undefined, true],
    ["a reserved label", "app.talvora.app", undefined, true],
    ["www", "www.talvora.app", undefined, true],
    ["two labels before the root", "a.b.talvora.app", undefined, true],
    ["a single label, lower-cased", "Aurora.Talvora.app", "aurora", true],
    ["a lookalike domain", "aurora.nottalvora.app", undefined, false],
    ["the desktop origin's host", "host.localhost", undefined, false],
  ])("%s", (_case, host, slug, onRoot) => {
    expect(tenantSlugOf(host, ROOT)).toBe(slug);
    expect(isRootHost(host, ROOT)).toBe(onRoot);
  });
});
