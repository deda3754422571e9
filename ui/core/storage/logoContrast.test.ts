import { describe, expect, it, vi } from "vitest";
import { backdropForPixels, createLogoContrast } from "./logoContrast";

type Rgba = [number, number, number, number];

/** A 24 × 24 logo: `count` pixels of `colour`, the rest fully transparent. */
function logo(colour: Rgba, count = 576): Uint8ClampedArray {
  const pixels = new Uint8ClampedArray(576 * 4);
  for (let i = 0; i < count; i++) pixels.set(colour, i * 4);
  return pixels;
}

// Grey levels whose luma ÷ 255 sits right at and around the thresholds.
const grey = (level: number): Rgba => [level, level, level, 255];

describe("logo contrast", () => {
  it.each([
    ["a black logo", logo(grey(0)), "light"],
    ["a logo at luma 0.42", logo(grey(107)), "light"], // 107/255 = 0.4196
    ["a logo just above 0.42", logo(grey(108)), undefined],
    ["a mid-grey logo", logo(grey(128)), undefined],
    ["a logo just below 0.62", logo(grey(158)), undefined], // 158/255 = 0.6196
    ["a logo at luma 0.62", logo(grey(159)), "dark"],
    ["a white logo", logo(grey(255)), "dark"],
    ["a pure blue logo (dark by luma)", logo([0, 0, 255, 255]), "light"],
    ["a logo of 11 visible pixels (under 2 %)", logo(grey(0), 11), undefined],
    ["a logo of 12 visible pixels", logo(grey(0), 12), "light"],
    ["a logo whose pixels are nearly transparent", logo([0, 0, 0, 23]), undefined],
    ["a logo at alpha 24", logo([0, 0, 0, 24]), "light"],
  ] as const)("%s needs the %s backdrop", (_name, pixels, backdrop) => {
    expect(backdropForPixels(pixels)).toBe(backdrop);
  });

  it("skips transparent pixels when averaging", () => {
    const pixels = logo(grey(255), 300);
    for (let i = 300; i < 576; i++) pixels.set([0, 0, 0, 0], i * 4);
    expect(backdropForPixels(pixels)).toBe("dark");
  });

  it("computes once per address, shares concurrent requests, and counts a load failure as none", async () => {
    const read = vi.fn(async (address: string) => (address === "broken" ? Promise.reject(new Error("404")) : logo(grey(0))));
    const contrast = createLogoContrast(read);
    const [a, b] = await Promise.all([contrast("logo.png"), contrast("logo.png")]);
    expect([a, b, await contrast("logo.png")]).toEqual(["light", "light", "light"]);
    expect(await contrast("broken")).toBeUndefined();
    expect(read).toHaveBeenCalledTimes(2);
  });
});
