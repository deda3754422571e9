import { getApiBase } from "../config/apiBase";
import { cookieAuthEnabled } from "../config/runtime";
import { clearAuth, getToken, isCookieAuthMode } from "../session/session";
import {
  failureMessage,
  noConnectionMessage,
  serverStartingMessage,
  sessionExpiredMessage,
  unexpectedAnswerMessage,
} from "./errors";

/** What the request function needs from the page; injected so that tests run without a browser. */
export interface RequestDeps {
  fetch: typeof fetch;
  apiBase: () => string;
  getToken: () => string | undefined;
  isCookieAuthMode: () => boolean;
  cookieAuthEnabled: () => boolean;
  clearAuth: () => void;
  currentPath: () => string;
  /** Full page load of a path of the web UI. */
  loadPage: (path: string) => void;
}

// Pages that stay where they are when a session expires under them: the login
// itself and the public pages that do not need a session.
const EXPIRY_EXEMPT_PREFIXES = ["/p/", "/share/", "/r/", "/contador"];

function staysOnExpiry(path: string): boolean {
  return path === "/login" || EXPIRY_EXEMPT_PREFIXES.some((prefix) => path.startsWith(prefix));
}

export type RequestFn = <T = unknown>(path: string, init?: RequestInit) => Promise<T>;

/** Builds the request function over the given page services. */
export function createRequest(deps: RequestDeps): RequestFn {
  // Requests that were in flight together all answer 401: the login page is
  // loaded once, not once per answer (each load would abort the one before).
  let leavingForLogin = false;
  return async function request<T>(path: string, init: RequestInit = {}): Promise<T> {
    const credential = deps.getToken();
    const headers = new Headers({ "Content-Type": "application/json" });
    new Headers(init.headers).forEach((value, name) => headers.set(name, value));
    if (credential && !deps.isCookieAuthMode()) headers.set("Authorization", `Bearer ${credential}`);
    const credentials = deps.cookieAuthEnabled() ? "include" : init.credentials;

    let response: Response;
    try {
      response = await deps.fetch(deps.apiBase() + path, { ...init, headers, credentials });
    } catch {
      throw new Error(noConnectionMessage(deps.apiBase()));
    }

    const text = await response.text().catch(() => "");
    let body: unknown = undefined;
    if (text !== "") {
      try {
        body = JSON.parse(text);
      } catch {
        throw new Error(response.status >= 500 ? serverStartingMessage() : unexpectedAnswerMessage());
      }
    }

    if (response.status < 200 || response.status > 299) {
      if (response.status === 401 && credential) {
        // Sent with a session that has since been replaced (signed out and in again
        // while it was under way): the refusal says nothing about the current one.
        if (deps.getToken() !== credential) throw new Error(sessionExpiredMessage());
        deps.clearAuth();
        if (!leavingForLogin && !staysOnExpiry(deps.currentPath())) {
          leavingForLogin = true;
          deps.loadPage("/login?expired=1");
        }
        throw new Error(sessionExpiredMessage());
      }
      throw new Error(failureMessage(response.status, body));
    }
    return body as T;
  };
}

const pageDeps: RequestDeps = {
  fetch: (input, init) => fetch(input, init),
  apiBase: getApiBase,
  getToken,
  isCookieAuthMode,
  cookieAuthEnabled,
  clearAuth,
  currentPath: () => window.location.pathname,
  loadPage: (path) => window.location.assign(path),
};

/**
 * Calls the API server: JSON in and out, the session credential added, every
 * failure turned into an Error whose message is the text to show.
 */
export const request: RequestFn = createRequest(pageDeps);
