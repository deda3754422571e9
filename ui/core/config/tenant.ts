import { buildSettings } from "./buildSettings";

const RESERVED_LABELS = new Set(["www", "app", "api", "admin", "mail", "static"]);

function pageHostname(): string {
  return typeof window === "undefined" ? "" : window.location.hostname;
}

/** The workspace slug addressed by a sub-domain of the root domain, or undefined. */
export function tenantSlugOf(hostname: string, rootDomain: string): string | undefined {
  const host = hostname.toLowerCase();
  const suffix = "." + rootDomain;
  if (!host.endsWith(suffix)) return undefined;
  const label = host.slice(0, -suffix.length);
  if (label === "" || label.includes(".") || RESERVED_LABELS.has(label)) return undefined;
  return label;
}

/** True when the host is the root domain itself or any sub-domain of it. */
export function isRootHost(hostname: string, rootDomain: string): boolean {
  const host = hostname.toLowerCase();
  return host === rootDomain || host.endsWith("." + rootDomain);
}

export function getTenantSlug(): string | undefined {
  return tenantSlugOf(pageHostname(), buildSettings.rootDomain);
}

export function isTenantRootHost(): boolean {
  return isRootHost(pageHostname(), buildSettings.rootDomain);
}

/** The address of a page of the workspace `slug`: on its sub-domain when the page is on the product's domain. */
export function tenantUrl(slug: string, path = "/board"): string {
  if (slug === "" || typeof window === "undefined" || !isTenantRootHost()) return path;
  const { protocol } = window.location;
  return `${protocol}//${slug.toLowerCase()}.${buildSettings.rootDomain}${path}`;
}
