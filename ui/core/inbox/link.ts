// Where an item's link may lead. The address comes from the server and, through
// it, from other users' text, so it is never trusted to pick a scheme.

export type LinkTarget =
  /** A page of this program: navigate inside the web UI. */
  | { kind: "internal"; path: string }
  /** A web address elsewhere: only after the external-link confirmation. */
  | { kind: "external"; url: string }
  /** Nothing to follow (missing, unparsable, or a scheme that is never followed). */
  | { kind: "none" };

const EXTERNAL_SCHEMES = new Set(["http:", "https:"]);

/**
 * Classifies `ctaUrl` against the page's own address. Same scheme and host is
 * a path of this program; another http(s) address is external; anything else
 * (javascript:, data:, file:, mailto:, a custom scheme…) is never followed.
 * WARNING: compares scheme and host, not `URL.origin`: the desktop host serves
 * the page from a custom scheme, whose origin the URL parser reports as "null".
 */
export function linkTarget(ctaUrl: string | null | undefined, pageHref: string): LinkTarget {
  const text = (ctaUrl ?? "").trim();
  if (!text) return { kind: "none" };
  let page: URL;
  let target: URL;
  try {
    page = new URL(pageHref);
    target = new URL(text, page);
  } catch {
    return { kind: "none" };
  }
  if (target.protocol === page.protocol && target.host === page.host && target.host !== "") {
    const path = target.pathname + target.search + target.hash;
    // A custom scheme keeps "/\host" as a path; a router or browser may later read it as another host.
    return path.startsWith("//") || path.startsWith("/\\") ? { kind: "none" } : { kind: "internal", path };
  }
  if (EXTERNAL_SCHEMES.has(target.protocol) && target.host !== "") return { kind: "external", url: target.href };
  return { kind: "none" };
}

/** The target as seen from the current page. */
export function linkTargetHere(ctaUrl: string | null | undefined): LinkTarget {
  return linkTarget(ctaUrl, window.location.href);
}
