import { describe, expect, it } from "vitest";
import { pastedFont, pastedFontSize, readPastedStyles, safeEmbedUrl, safeFileUrl, safeLinkUrl, sanitizeCssValue } from "./sanitize";

describe("addresses", () => {
  it.each<[unknown, string | null, string | null]>([
    // address, as a link, as an embed
    ["https://exemplo.test/a?b=1", "https://exemplo.test/a?b=1", "https://exemplo.test/a?b=1"],
    ["  http://exemplo.test  ", "http://exemplo.test", "http://exemplo.test"],
    ["mailto:ana@exemplo.test", "mailto:ana@exemplo.test", null],
    ["javascript:alert(1)", null, null],
    [" JaVaScRiPt:alert(1)", null, null],
    ["java\tscript:alert(1)", null, null],
    ["data:text/html,<script>alert(1)</script>", null, null],
    ["vbscript:msgbox(1)", null, null],
    ["file:///etc/passwd", null, null],
    ["tel:+5511999999999", null, null],
    ["/docs?page=1", null, null],
    ["//evil.test/x", null, null],
    ["", null, null],
    [42, null, null],
  ])("%j", (address, link, embed) => {
    expect(safeLinkUrl(address)).toBe(link);
    expect(safeEmbedUrl(address)).toBe(embed);
  });

  it("accepts inline pictures for images only, and only picture types", () => {
    const png = "data:image/png;base64,iVBORw0KGgo=";
    expect(safeFileUrl(png, "image")).toBe(png);
    expect(safeFileUrl(png, "other")).toBeNull();
    expect(safeFileUrl("data:text/html;base64,PHNjcmlwdD4=", "image")).toBeNull();
    expect(safeFileUrl("https://cdn.exemplo.test/v.mp4", "other")).toBe("https://cdn.exemplo.test/v.mp4");
  });
});

describe("pasted styles", () => {
  it.each<[string, string, string | null]>([
    ["font-family", `"Times New Roman", Georgia, serif`, `"Times New Roman", Georgia, serif`],
    ["font-family", "expression(alert(1))", null],
    ["font-family", "url(https://x.test/f.woff)", null],
    ["font-family", `"a\\22 b"`, null],
    ["font-size", "14px", "14px"],
    ["font-size", "1.5em", "1.5em"],
    ["font-size", "large", "large"],
    ["font-size", "calc(100vw)", null],
    ["font-size", "9999px", null],
    ["color", "#ff0000", "#ff0000"],
    ["color", "rgb(10, 20, 30)", "rgb(10, 20, 30)"],
    ["color", "rgb(var(--x))", null],
    ["color", "expression(alert(1))", null],
    ["background-color", "url(javascript:alert(1))", null],
    ["background-color", "red /* x */", null],
    ["text-decoration", "underline line-through", "underline line-through"],
    ["text-align", "center", "center"],
    ["line-height", "1.15", "1.15"],
    ["margin-top", "12px !important", "12px"],
    ["position", "fixed", null],
    ["background-image", "url(https://x.test/a.png)", null],
    ["behavior", "url(x.htc)", null],
  ])("%s: %s", (property, value, expected) => {
    expect(sanitizeCssValue(property, value)).toBe(expected);
  });

  it("reads only allowed declarations from a style attribute; a semicolon inside quotes starts no declaration", () => {
    expect(
      readPastedStyles(`FONT-FAMILY: 'Comic Sans MS'; font-size: 12pt; position: absolute; color: expression(1); background: url(x); color: blue;`),
    ).toEqual({ "font-family": "'Comic Sans MS'", "font-size": "12pt", color: "blue" });
    expect(readPastedStyles(`font-family: 'x;color:red'; margin-top: 4px`)).toEqual({ "margin-top": "4px" });
    expect(readPastedStyles(null)).toEqual({});
  });

  it("gives the editor's font and size styles from a pasted element", () => {
    const element = (style: string | null) => ({ getAttribute: (name: string) => (name === "style" ? style : null) });
    expect(pastedFont(element("font-family: Inter, sans-serif; font-size: 18px"))).toBe("Inter, sans-serif");
    expect(pastedFontSize(element("font-family: Inter, sans-serif; font-size: 18px"))).toBe("18px");
    expect(pastedFont(element("font-family: x\\28 expression"))).toBeUndefined();
    expect(pastedFontSize(element(null))).toBeUndefined();
  });
});
