import { buildSettings } from "./buildSettings";

const LOCAL_API_URL = "http://localhost:3001";

function clean(value: string): string {
  return value.replace(/\uFEFF/g, "").trim();
}

/**
 * The API base address for a configured value and the page's host name:
 * byte-order marks and surrounding blanks removed, no trailing "/".
 * An empty value means the local server on local hosts, production elsewhere.
 */
export function resolveApiBase(configured: string, hostname: string, productionUrl: string): string {
  let base = clean(configured);
  if (base === "") {
    const local = hostname.startsWith("localhost") || hostname.startsWith("127.0.0.1");
    base = local ? LOCAL_API_URL : productionUrl;
  }
  return clean(base).replace(/\/+$/, "");
}

const pageHostname = typeof window === "undefined" ? "" : window.location.hostname;

// Computed once at load: every request and socket of the page uses the same base.
const apiBase = resolveApiBase(buildSettings.apiUrl, pageHostname, buildSettings.productionApiUrl);

/** The API base address (scheme, host, optional port; never a trailing "/"). */
export function getApiBase(): string {
  return apiBase;
}

/** True when the address points at the API server's own origin (scheme, host and port). */
export function isApiAddress(address: string, base: string = apiBase): boolean {
  try {
    const pageOrigin = typeof window === "undefined" ? undefined : window.location.href;
    return new URL(address, pageOrigin).origin === new URL(base).origin;
  } catch {
    return false;
  }
}
