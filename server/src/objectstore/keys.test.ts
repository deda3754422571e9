import { describe, expect, it } from "vitest";
import { safeContentType } from "./client.ts";
import { cleanFileName, keyBelongsTo, makeObjectKey } from "./keys.ts";
import { parseRange } from "./embedded/store.ts";

describe("object keys", () => {
  it.each([
    ["Relatório Final (v2).pdf", "Relatorio-Final-v2.pdf"],
    ["../../etc/passwd", "passwd"],
    ["C:\\Users\\ana\\foto.jpg", "foto.jpg"],
    [".htaccess", "htaccess"],
    ["名前.png", "png"],
    ["", "arquivo"],
    ["...", "arquivo"],
    ["a".repeat(300) + ".jpeg", "a".repeat(115) + ".jpeg"],
  ])("cleans the file name %j to %j", (name, clean) => {
    expect(cleanFileName(name)).toBe(clean);
  });

  it("makes a key under the workspace that only that workspace owns", () => {
    const key = makeObjectKey("ws_1", "../evil/../../x.png", () => "0123456789abcdef0123456789abcdef");
    expect(key).toBe("ws/ws_1/0123456789abcdef0123456789abcdef/x.png");
    expect(keyBelongsTo(key, "ws_1")).toBe(true);
    expect(keyBelongsTo(key, "ws_2")).toBe(false);
    expect(keyBelongsTo("ws/ws_1/0123456789abcdef0123456789abcdef/../../ws_2/x", "ws_1")).toBe(false);
    expect(keyBelongsTo("ws/ws_1/short/x.png", "ws_1")).toBe(false);
    expect(() => makeObjectKey("../ws", "x.png")).toThrow();
  });

  it("two keys for the same name differ", () => {
    expect(makeObjectKey("w", "a.png")).not.toBe(makeObjectKey("w", "a.png"));
  });
});

describe("signed content types", () => {
  it.each([
    ["image/png", "image/png"],
    ["text/plain; charset=utf-8", "text/plain; charset=utf-8"],
    ["", "application/octet-stream"],
    [undefined, "application/octet-stream"],
    ["image/png\r\nX-Evil: 1", "application/octet-stream"],
    ["not a type", "application/octet-stream"],
  ])("%j is signed as %j", (given, signed) => {
    expect(safeContentType(given)).toBe(signed);
  });
});

describe("byte ranges", () => {
  it.each([
    ["bytes=0-3", 10, { start: 0, end: 3 }],
    ["bytes=5-", 10, { start: 5, end: 9 }],
    ["bytes=-4", 10, { start: 6, end: 9 }],
    ["bytes=8-100", 10, { start: 8, end: 9 }],
    ["bytes=10-", 10, "invalid"],
    ["bytes=4-2", 10, "invalid"],
    ["items=0-3", 10, undefined],
    [undefined, 10, undefined],
  ] as const)("%s of %i bytes", (header, size, range) => {
    expect(parseRange(header, size)).toEqual(range);
  });
});
