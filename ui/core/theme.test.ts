// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from "vitest";
import { applyTheme, getStoredTheme } from "./theme";
import { STORAGE_KEYS } from "./constants";

beforeEach(() => localStorage.clear());

describe("theme", () => {
  it.each([
    ["dark", "dark"],
    ["DARK", "light"],
    ["light", "light"],
    [null, "light"],
  ])("stored %s reads as %s", (stored, expected) => {
    if (stored !== null) localStorage.setItem(STORAGE_KEYS.theme, stored);
    expect(getStoredTheme()).toBe(expected);
  });

  it("applies the dark class to the root element and stores the choice", () => {
    applyTheme("dark");
    expect(document.documentElement.classList.contains("dark")).toBe(true);
    applyTheme("light");
    expect(document.documentElement.classList.contains("dark")).toBe(false);
    expect(localStorage.getItem(STORAGE_KEYS.theme)).toBe("light");
  });
});
