import { describe, expect, it } from "vitest";
import { centimetresToMm, dragMargin, mergeSettings, pageCount, usableHeightMm } from "./settings";

describe("page style", () => {
  it("missing settings or margins take the defaults; unknown values fall back; other keys are kept", () => {
    expect(mergeSettings(undefined).margins).toEqual({ topMm: 30, rightMm: 20, bottomMm: 20, leftMm: 30 });
    const merged = mergeSettings({ layout: "a4", width: "enormous", docxPageSize: { w: 1 } });
    expect(merged).toMatchObject({ layout: "a4", width: "default", lineSpacing: "1", margins: { topMm: 30, bottomMm: 20 }, docxPageSize: { w: 1 } });
  });

  it.each([
    [12, 100],
    [2.25, 23],
    [0, 0],
    [-1, 0],
    [3, 30],
  ])("a margin typed as %s cm is stored as %s mm", (cm, mm) => {
    expect(centimetresToMm(cm)).toBe(mm);
  });

  it("with margins 30 and 20 mm the usable height is 247 mm: 247 mm of content is one page, 247.6 mm two", () => {
    const margins = { topMm: 30, rightMm: 20, bottomMm: 20, leftMm: 30 };
    expect(usableHeightMm(margins)).toBe(247);
    expect(pageCount(247, margins)).toBe(1);
    expect(pageCount(247.6, margins)).toBe(2);
    expect(pageCount(0, margins)).toBe(1);
    expect(usableHeightMm({ ...margins, topMm: 150, bottomMm: 150 })).toBe(10);
  });

  it.each([
    [23.6, 210, 20, 25],
    [22.4, 210, 20, 22],
    [-5, 210, 20, 0],
    [300, 210, 20, 170],
  ])("dragging a margin to %s mm (sheet %s, opposite %s) settles at %s", (raw, length, opposite, expected) => {
    expect(dragMargin(raw, length, opposite)).toBe(expected);
  });
});
