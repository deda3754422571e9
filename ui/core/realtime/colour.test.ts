import { describe, expect, it } from "vitest";
import { presenceColour, safeColour, userColour } from "./colour";

describe("user colour", () => {
  it.each([
    ["", "hsl(0, 68%, 45%)"],
    ["a", "hsl(97, 68%, 45%)"],
    // (97 × 31 + 98) mod 360 = 225: the remainder is taken at every step.
    ["ab", "hsl(225, 68%, 45%)"],
  ])("the id %j gives %s", (id, colour) => {
    expect(userColour(id)).toBe(colour);
  });

  it("is the same for the same id and used when the entry has no colour", () => {
    expect(presenceColour("user-diego", { userId: "user-diego", name: "D" })).toBe(userColour("user-diego"));
    expect(presenceColour("user-diego", { userId: "user-diego", name: "D", color: "#12ab34" })).toBe("#12ab34");
  });

  it.each([
    ["#12ab34", "#12ab34"],
    ["rgb(10, 20, 30)", "rgb(10, 20, 30)"],
    ["hsl(200 50% 40%)", "hsl(200 50% 40%)"],
    ["tomato", "tomato"],
    ["url(https://evil.test/x)", undefined],
    ["red; background: url(x)", undefined],
    ["", undefined],
  ])("only a plain colour is taken from the server: %j", (given, taken) => {
    expect(safeColour(given)).toBe(taken);
  });
});
