import { COOKIES, STORAGE_KEYS } from "../constants";
import { isDesktopHost } from "../config/runtime";
import { readKey, writeKey } from "../storage";

export type Locale = "pt" | "en" | "es";

const LOCALES: readonly Locale[] = ["pt", "en", "es"];

function isLocale(value: string): value is Locale {
  return (LOCALES as readonly string[]).includes(value);
}

/**
 * The language a page starts in: the language cookie when it names one of
 * ours, else `storedChoice` (the storage copy, passed only where the page
 * cannot keep cookies), else the browser's tag.
 */
export function startingLocale(cookieString: string, browserLanguage: string, storedChoice = ""): Locale {
  const match = new RegExp(`(?:^|;\\s*)${COOKIES.locale}=([^;]*)`).exec(cookieString);
  const fromCookie = match?.[1]?.trim() ?? "";
  if (isLocale(fromCookie)) return fromCookie;
  if (isLocale(storedChoice)) return storedChoice;
  const tag = browserLanguage.toLowerCase();
  if (tag.startsWith("pt")) return "pt";
  if (tag.startsWith("es")) return "es";
  return "en";
}

function initialLocale(): Locale {
  if (typeof document === "undefined" || typeof navigator === "undefined") return "pt";
  // WARNING: the desktop host's private origin keeps no cookies, so there the
  // storage copy is the only record of the user's choice.
  const stored = isDesktopHost() ? (readKey(STORAGE_KEYS.locale) ?? "") : "";
  return startingLocale(document.cookie, navigator.language ?? "", stored);
}

// Module-wide language, for code that runs outside pages (request errors, sign-in handlers).
let currentLocale: Locale = initialLocale();

export function getLocale(): Locale {
  return currentLocale;
}

/** Sets the module-wide language without persisting it (tests, locale provider). */
export function setModuleLocale(locale: Locale): void {
  currentLocale = locale;
}

export interface LocaleEffects {
  reload(): void;
}

const pageEffects: LocaleEffects = {
  reload: () => window.location.reload(),
};

/**
 * Switches the interface language: persists the choice in the language cookie
 * (read at the next start) and in storage, then reloads so every page starts over in it.
 * Choosing the current language does nothing.
 */
export function setLocale(code: Locale, effects: LocaleEffects = pageEffects): void {
  if (code === currentLocale) return;
  try {
    document.cookie = `${COOKIES.locale}=${code};path=/;max-age=31536000;samesite=lax`;
  } catch {
    // Cookies disabled: the language lasts until the reload only.
  }
  writeKey(STORAGE_KEYS.locale, code);
  currentLocale = code;
  effects.reload();
}
