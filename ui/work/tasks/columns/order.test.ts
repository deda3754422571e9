import { describe, expect, it } from "vitest";
import { moveShown } from "./order";

const ALL = ["REQUESTED", "IN_CREATION", "APPROVED", "SCHEDULED", "POSTED"];
const WITHOUT_SCHEDULED = ALL.filter((key) => key !== "SCHEDULED");

describe("moveShown", () => {
  it.each([
    ["down in the middle", ALL, 1, 1, ["REQUESTED", "APPROVED", "IN_CREATION", "SCHEDULED", "POSTED"]],
    ["up at the top does nothing", ALL, 0, -1, ALL],
    ["down at the bottom does nothing", ALL, 4, 1, ALL],
    ["across a column left out, which keeps its place", WITHOUT_SCHEDULED, 2, 1, ["REQUESTED", "IN_CREATION", "POSTED", "SCHEDULED", "APPROVED"]],
  ])("%s", (_case, shown, index, direction, expected) => {
    expect(moveShown(ALL, shown, index, direction as -1 | 1)).toEqual(expected);
  });
});
