// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { acceptedZoom, readZoom, storeZoom } from "./zoom";

describe("toolbar zoom memory", () => {
  afterEach(() => localStorage.clear());

  it("remembers the chosen zoom under docs.zoom and tells the page view", () => {
    const seen: unknown[] = [];
    const listener = (e: Event) => seen.push((e as CustomEvent).detail);
    window.addEventListener("docs:zoom", listener);
    storeZoom(125);
    window.removeEventListener("docs:zoom", listener);
    expect(localStorage.getItem("docs.zoom")).toBe("125");
    expect(readZoom()).toBe(125);
    expect(seen).toEqual([{ zoom: 125 }]);
  });

  it("starts at 100 and treats stored nonsense or values outside 25-400 as 100", () => {
    expect(readZoom()).toBe(100);
    for (const stored of ["abc", "10", "401", ""]) {
      localStorage.setItem("docs.zoom", stored);
      expect(readZoom()).toBe(100);
    }
    expect([acceptedZoom(25), acceptedZoom(400), acceptedZoom("90")]).toEqual([25, 400, 90]);
  });
});
