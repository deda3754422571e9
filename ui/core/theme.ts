import { STORAGE_KEYS } from "./constants";
import { readKey, writeKey } from "./storage";

export type Theme = "light" | "dark";

/** "dark" only when exactly that is stored; anything else (or no storage) is light. */
export function getStoredTheme(): Theme {
  if (typeof window === "undefined") return "light";
  return readKey(STORAGE_KEYS.theme) === "dark" ? "dark" : "light";
}

/** Applies the theme to the page (the "dark" class on the root element) and remembers it. */
export function applyTheme(theme: Theme): void {
  document.documentElement.classList.toggle("dark", theme === "dark");
  writeKey(STORAGE_KEYS.theme, theme);
}
