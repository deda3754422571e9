import { getApiBase } from "../config/apiBase";
import { isDesktopHost } from "../config/runtime";
import { api } from "../api/core";
import { invokeHost } from "../host/internals";
import { setSessionToken } from "./session";
import type { User } from "./types";

export type SocialProvider = "google";
export type SocialLoginHandler = (provider: SocialProvider) => void | Promise<void>;

let socialLoginHandler: SocialLoginHandler | undefined;

/** Replaces the browser redirect of social sign-in (the desktop host runs it in the system browser). */
export function setSocialLoginHandler(handler: SocialLoginHandler | undefined): void {
  socialLoginHandler = handler;
}

/** Starts signing in with a provider: through the installed handler, else by sending the page to the API server. */
export function startSocialLogin(provider: SocialProvider): void {
  if (socialLoginHandler) {
    void socialLoginHandler(provider);
    return;
  }
  window.location.assign(`${getApiBase()}/auth/oauth/${provider}/start`);
}

export type OAuthRedirect = { token: string } | { error: string };

/**
 * Reads the answer a browser social sign-in leaves in the address fragment,
 * and removes the fragment (without a new history entry) so the token does not linger in the address.
 */
export function readOAuthRedirect(): OAuthRedirect | undefined {
  const params = new URLSearchParams(window.location.hash.replace(/^#/, ""));
  const token = params.get("token");
  const error = params.get("oauth_error");
  if (token === null && error === null) return undefined;
  const { pathname, search } = window.location;
  window.history.replaceState(window.history.state, "", pathname + search);
  return token !== null ? { token } : { error: error ?? "" };
}

/** Opens the session for a token handed back by social sign-in and loads the user. */
export async function completeSocialLogin(token: string): Promise<User> {
  setSessionToken(token);
  return api.me();
}

export interface DesktopSignInDeps {
  invoke: (operation: string, args: Record<string, unknown>) => Promise<unknown>;
  apiBase: () => string;
  complete: (token: string) => Promise<unknown>;
  loadPage: (path: string) => void;
  logError: (...parts: unknown[]) => void;
}

/**
 * The desktop host's social sign-in: the host opens the system browser, waits
 * for the loopback redirect and hands back the token. A failure is only logged;
 * the login page stays as it was.
 */
export function desktopSocialLoginHandler(deps: DesktopSignInDeps): SocialLoginHandler {
  return async (provider) => {
    if (provider !== "google") return;
    try {
      const token = await deps.invoke("google_login", { apiBase: deps.apiBase() });
      if (typeof token !== "string" || token === "") throw new Error("empty token");
      await deps.complete(token);
      deps.loadPage("/select-workspace");
    } catch (error) {
      deps.logError("[desktop oauth] falhou:", error);
    }
  };
}

/** Installs the desktop handler when the page runs inside the desktop host. */
export function installDesktopSignIn(): void {
  if (!isDesktopHost()) return;
  setSocialLoginHandler(
    desktopSocialLoginHandler({
      invoke: invokeHost,
      apiBase: getApiBase,
      complete: completeSocialLogin,
      loadPage: (path) => window.location.assign(path),
      logError: (...parts) => console.error(...parts),
    }),
  );
}
