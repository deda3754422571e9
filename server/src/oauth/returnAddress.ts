import { isAllowedOrigin } from "../http/cors.ts";

/**
 * Where a browser sign-in goes back to. Only two kinds exist, so this server
 * can never be used to send a token (or a visitor) anywhere else:
 * - the desktop host's one-shot listener on the loopback address (token in the query);
 * - the login page of an allowed local origin (token in the fragment, never sent to a server).
 */
export type OAuthReturn = { kind: "loopback"; url: string } | { kind: "page"; origin: string };

export type OAuthResult = { token: string } | { error: string };

const MAX_ADDRESS_LENGTH = 2048;

/**
 * A `redirect` value naming the host's one-shot listener exactly as the host
 * builds it: "http://127.0.0.1:PORT/" (root path, no query, credentials or fragment).
 */
export function loopbackRedirect(value: unknown): OAuthReturn | undefined {
  if (typeof value !== "string" || value.length > MAX_ADDRESS_LENGTH) return undefined;
  let url: URL;
  try {
    url = new URL(value);
  } catch {
    return undefined;
  }
  const plain = url.username === "" && url.password === "" && url.pathname === "/" && url.search === "" && url.hash === "";
  if (url.protocol !== "http:" || url.hostname !== "127.0.0.1" || url.port === "" || !plain) return undefined;
  return { kind: "loopback", url: url.href };
}

/** An allowed page origin, given as an origin or read from a full address (the Referer). */
export function pageReturn(address: unknown): OAuthReturn | undefined {
  if (typeof address !== "string" || address.length > MAX_ADDRESS_LENGTH) return undefined;
  try {
    const origin = new URL(address).origin;
    return isAllowedOrigin(origin) ? { kind: "page", origin } : undefined;
  } catch {
    return undefined;
  }
}

/**
 * The return of a sign-in start: the `redirect` parameter when one is given (it
 * must be a loopback address, with no fallback), else the page the visitor came from.
 */
export function startReturn(redirect: unknown, referer: unknown): OAuthReturn | undefined {
  if (redirect !== undefined) return loopbackRedirect(redirect);
  return pageReturn(referer);
}

/** The address that hands the result back. */
export function returnAddress(target: OAuthReturn, result: OAuthResult): string {
  const [name, value] = "token" in result ? ["token", result.token] : ["oauth_error", result.error];
  if (target.kind === "loopback") {
    const url = new URL(target.url);
    url.searchParams.set(name, value);
    return url.href;
  }
  return `${target.origin}/login#${new URLSearchParams({ [name]: value }).toString()}`;
}
