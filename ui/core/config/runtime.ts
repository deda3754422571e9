import { buildSettings } from "./buildSettings";
import { hostPresent, type PageGlobals } from "../host/internals";

export type RuntimeShell = "desktop" | "mobile" | "browser";

/** Which shell the page runs in, decided from the page's globals at the moment of the call. */
export function runtimeShell(globals: PageGlobals | undefined = typeof window === "undefined" ? undefined : window): RuntimeShell {
  if (!globals) return "browser";
  if (hostPresent(globals)) return "desktop";
  if ("Capacitor" in globals) return "mobile";
  return "browser";
}

/** True inside the desktop host (the host injects __HOST_INTERNALS__ before any page script). */
export function isDesktopHost(): boolean {
  return runtimeShell() === "desktop";
}

/** Cookie sessions are allowed only in a plain browser whose build switched them on. */
export function cookieAuthAllowed(setting: string, globals: PageGlobals | undefined): boolean {
  return globals !== undefined && setting === "1" && runtimeShell(globals) === "browser";
}

/** True when this page may use cookie sessions. */
export function cookieAuthEnabled(): boolean {
  return cookieAuthAllowed(buildSettings.authCookieMode, typeof window === "undefined" ? undefined : window);
}
