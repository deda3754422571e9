import { COOKIES, STORAGE_KEYS } from "../constants";
import { buildSettings } from "../config/buildSettings";
import { readKey, removeKey, writeKey } from "../storage";
import { clearedCookie, mirrorCookie, readCookie, type CookiePage } from "./cookies";

function page(): CookiePage | undefined {
  if (typeof window === "undefined") return undefined;
  return { hostname: window.location.hostname, protocol: window.location.protocol, rootDomain: buildSettings.rootDomain };
}

function writeCookie(text: string): void {
  try {
    document.cookie = text;
  } catch {
    // Cookies disabled: storage still holds the token.
  }
}

function cookieToken(): string | undefined {
  try {
    const value = readCookie(document.cookie, COOKIES.token);
    return value === "" ? undefined : value;
  } catch {
    return undefined;
  }
}

/**
 * Where the bearer token lives: local storage, mirrored in a cookie.
 * Each copy repairs the other when read. Everything gives nothing without a window.
 */
export const tokenStore = {
  getToken(): string | undefined {
    const where = page();
    if (!where) return undefined;
    const stored = readKey(STORAGE_KEYS.token);
    if (stored) {
      if (cookieToken() === undefined) writeCookie(mirrorCookie(COOKIES.token, stored, where));
      return stored;
    }
    const mirrored = cookieToken();
    if (mirrored) {
      writeKey(STORAGE_KEYS.token, mirrored);
      return mirrored;
    }
    return undefined;
  },

  setToken(token: string): void {
    const where = page();
    if (!where) return;
    writeKey(STORAGE_KEYS.token, token);
    writeCookie(mirrorCookie(COOKIES.token, token, where));
  },

  removeToken(): void {
    const where = page();
    if (!where) return;
    removeKey(STORAGE_KEYS.token);
    writeCookie(clearedCookie(COOKIES.token, where));
  },

  getDeviceToken(): string | undefined {
    if (!page()) return undefined;
    return readKey(STORAGE_KEYS.deviceToken) || undefined;
  },

  setDeviceToken(token: string): void {
    if (!page()) return;
    writeKey(STORAGE_KEYS.deviceToken, token);
  },
};
