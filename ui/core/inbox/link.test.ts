import { describe, expect, it } from "vitest";
import { linkTarget } from "./link";

const BROWSER = "https://app.talvora.test/inbox";
// The desktop host serves the page from a custom scheme.
const DESKTOP = "talvora-ui://app/inbox";

describe("an item's link", () => {
  it.each([
    [BROWSER, "/board?task=42", { kind: "internal", path: "/board?task=42" }],
    [BROWSER, "https://app.talvora.test/board?task=7#c", { kind: "internal", path: "/board?task=7#c" }],
    [BROWSER, "  /chat ", { kind: "internal", path: "/chat" }],
    [DESKTOP, "/board?task=42", { kind: "internal", path: "/board?task=42" }],
    [BROWSER, "https://example.com/x", { kind: "external", url: "https://example.com/x" }],
    [BROWSER, "http://app.talvora.test:8080/board", { kind: "external", url: "http://app.talvora.test:8080/board" }],
    [BROWSER, "//evil.test/board", { kind: "external", url: "https://evil.test/board" }],
    [BROWSER, "/\\evil.test/board", { kind: "external", url: "https://evil.test/board" }],
    [DESKTOP, "https://app.talvora.test/board", { kind: "external", url: "https://app.talvora.test/board" }],
    [DESKTOP, "//evil.test/board", { kind: "none" }],
    [DESKTOP, "/\\evil.test/board", { kind: "none" }],
  ])("from %s, %j is %j", (page, ctaUrl, expected) => {
    expect(linkTarget(ctaUrl, page)).toEqual(expected);
  });

  it.each([
    "javascript:alert(1)",
    " JavaScript:alert(1)",
    "java\tscript:alert(1)",
    "data:text/html,<script>alert(1)</script>",
    "file:///etc/passwd",
    "vbscript:msgbox(1)",
    "mailto:ana@example.com",
    "talvora://open",
    "http://",
    "",
    null,
    undefined,
  ])("%j is never followed", (ctaUrl) => {
    expect(linkTarget(ctaUrl, BROWSER)).toEqual({ kind: "none" });
    expect(linkTarget(ctaUrl, DESKTOP)).toEqual({ kind: "none" });
  });
});
