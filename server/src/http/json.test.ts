import { describe, expect, it } from "vitest";
import { jsonDepth, MAX_JSON_DEPTH, parseJsonBody } from "./json.ts";

const nested = (levels: number) => "[".repeat(levels) + "]".repeat(levels);

describe("JSON bodies", () => {
  it("keeps keys named constructor and prototype at any depth, on plain objects", () => {
    const body = parseJsonBody('{"doc":{"blocks":[{"constructor":"x","prototype":{"a":1}}]},"constructor":{"name":"y"}}') as {
      doc: { blocks: { constructor: string; prototype: { a: number } }[] };
      constructor: { name: string };
    };
    expect(body.doc.blocks[0]).toEqual({ constructor: "x", prototype: { a: 1 } });
    expect(body.constructor).toEqual({ name: "y" });
    expect(Object.getPrototypeOf(body)).toBe(Object.prototype);
  });

  it.each([
    ["at the top", '{"__proto__":{"admin":true}}'],
    ["deep inside", '{"a":[{"b":{"__proto__":{"admin":true}}}]}'],
  ])("refuses a __proto__ key %s with a message", (_where, source) => {
    expect(() => parseJsonBody(source)).toThrow(/__proto__/);
    expect(({} as Record<string, unknown>).admin).toBeUndefined();
  });

  it("accepts nesting up to the limit and refuses deeper with a message that says so", () => {
    expect(parseJsonBody(nested(MAX_JSON_DEPTH))).toBeTruthy();
    expect(() => parseJsonBody(nested(MAX_JSON_DEPTH + 1))).toThrow(/aninhado demais/);
    // Far deeper than the engine's own recursion limit: still the clear message, not "malformed".
    expect(() => parseJsonBody(nested(20_000))).toThrow(/aninhado demais/);
  });

  it.each([
    ['{"a":"[[[[[[["}', 1],
    ['{"a":"\\"[[[["}', 1],
    ['[{"a":[1,{"b":[]}]}]', 5],
  ])("counts the nesting of %s as %i, ignoring brackets inside strings", (source, depth) => {
    expect(jsonDepth(source, 100)).toBe(depth);
  });
});
