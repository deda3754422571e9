// The session-token mirror cookie. It lets every workspace sub-domain of the
// product's domain share one sign-in, and lets storage be repaired from it.

export interface CookiePage {
  /** The page's host name. */
  hostname: string;
  /** The page's protocol, e.g. "https:". */
  protocol: string;
  rootDomain: string;
}

const MAX_AGE_SECONDS = 604800; // seven days

function domainPart(page: CookiePage): string {
  const host = page.hostname.toLowerCase();
  const onRoot = host === page.rootDomain || host.endsWith("." + page.rootDomain);
  return onRoot ? `; Domain=.${page.rootDomain}` : "";
}

/** The cookie text that stores `value` under `name` for seven days. */
export function mirrorCookie(name: string, value: string, page: CookiePage): string {
  const secure = page.protocol === "https:" ? "; Secure" : "";
  return `${name}=${encodeURIComponent(value)}; Path=/; Max-Age=${MAX_AGE_SECONDS}${domainPart(page)}; SameSite=Lax${secure}`;
}

/** The cookie text that deletes `name` (same path and domain as when it was written). */
export function clearedCookie(name: string, page: CookiePage): string {
  return `${name}=; Path=/; Max-Age=0${domainPart(page)}; SameSite=Lax`;
}

/** The URI-decoded value of `name` in a document.cookie string, or undefined. */
export function readCookie(cookieString: string, name: string): string | undefined {
  const prefix = name + "=";
  const entry = cookieString.split("; ").find((part) => part.startsWith(prefix));
  if (entry === undefined) return undefined;
  try {
    return decodeURIComponent(entry.slice(prefix.length));
  } catch {
    return undefined;
  }
}
