import { COOKIE_SESSION_CREDENTIAL, PROFILE_EVENT, STORAGE_KEYS } from "../constants";
import { getApiBase, isApiAddress } from "../config/apiBase";
import { cookieAuthEnabled } from "../config/runtime";
import { clearCache } from "../http/cache";
import { readKey, removeKey, writeKey } from "../storage";
import { tokenStore } from "./tokenStore";
import type { SignInSuccess, User } from "./types";
import { clearActiveWorkspace } from "../workspace/activeWorkspace";

/** True when cookie sessions are allowed and a session marker is present. */
export function isCookieAuthMode(): boolean {
  return cookieAuthEnabled() && readKey(STORAGE_KEYS.hasSession) === "1";
}

/** The credential to present, or undefined when signed out. Any non-empty result means "signed in". */
export function getToken(): string | undefined {
  if (isCookieAuthMode()) return COOKIE_SESSION_CREDENTIAL;
  return tokenStore.getToken();
}

/** Keeps a new session: the marker always; the token itself only when the server's cookie does not hold it. */
export function setSessionToken(token: string): void {
  if (!cookieAuthEnabled()) tokenStore.setToken(token);
  writeKey(STORAGE_KEYS.hasSession, "1");
}

/**
 * Forgets the session on this device: token, marker, user, active workspace and
 * the response cache. The device token, theme and language stay.
 */
export function clearAuth(): void {
  tokenStore.removeToken();
  removeKey(STORAGE_KEYS.hasSession);
  removeKey(STORAGE_KEYS.user);
  clearActiveWorkspace();
  clearCache();
}

export function getStoredUser(): User | undefined {
  const raw = readKey(STORAGE_KEYS.user);
  if (!raw) return undefined;
  try {
    const parsed: unknown = JSON.parse(raw);
    return parsed !== null && typeof parsed === "object" ? (parsed as User) : undefined;
  } catch {
    return undefined;
  }
}

/** Stores the user and tells the shell (profile area, feature flags) about it. */
export function setStoredUser(user: User): void {
  writeKey(STORAGE_KEYS.user, JSON.stringify(user));
  if (typeof window !== "undefined") window.dispatchEvent(new CustomEvent(PROFILE_EVENT, { detail: user }));
}

export function getDeviceToken(): string | undefined {
  return tokenStore.getDeviceToken();
}

/** Keeps the session a sign-in answer opened (the user is stored without the profile event). */
export function storeSignIn(answer: SignInSuccess): void {
  if (!cookieAuthEnabled()) tokenStore.setToken(answer.access_token);
  writeKey(STORAGE_KEYS.user, JSON.stringify(answer.user));
  writeKey(STORAGE_KEYS.hasSession, "1");
}

/**
 * A raw fetch for callers that need the response object, carrying the session.
 * WARNING: the bearer token is added only for addresses on the API server's own
 * origin, so a stray absolute address can never leak it to another host.
 */
export function authFetch(address: string, init: RequestInit = {}): Promise<Response> {
  if (cookieAuthEnabled()) return fetch(address, { ...init, credentials: "include" });
  const token = tokenStore.getToken();
  if (!token || !isApiAddress(address, getApiBase())) return fetch(address, init);
  const headers = new Headers(init.headers);
  headers.set("Authorization", `Bearer ${token}`);
  return fetch(address, { ...init, headers });
}
