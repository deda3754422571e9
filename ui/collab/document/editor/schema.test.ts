import { describe, expect, it } from "vitest";
import { spacingStyle } from "./schema";

describe("drawing the spacing properties", () => {
  it.each<[Record<string, unknown>, object]>([
    [{ lineHeight: "default", spaceBefore: "0", spaceAfter: "0" }, {}],
    [{ lineHeight: "1.15", spaceBefore: "8", spaceAfter: "24" }, { lineHeight: "1.15", marginTop: "8px", marginBottom: "24px" }],
    [{ lineHeight: "dobro", spaceBefore: "-4", spaceAfter: "12px" }, {}],
    [{ lineHeight: "url(x)", spaceBefore: "4.5" }, { marginTop: "4.5px" }],
  ])("%j", (props, expected) => {
    expect(spacingStyle(props)).toEqual(expected);
  });
});
