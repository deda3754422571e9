const SAFE_SCHEMES = new Set(["http:", "https:", "mailto:", "tel:"]);
// Resolving against a neutral base lets relative addresses through while still reading the scheme of absolute ones.
const NEUTRAL_BASE = "https://neutral.invalid/";

/** The address when it is safe to put in a link (web, mail, phone or relative), else undefined. */
export function safeHref(address: string | null | undefined): string | undefined {
  const text = (address ?? "").trim();
  if (!text) return undefined;
  try {
    return SAFE_SCHEMES.has(new URL(text, NEUTRAL_BASE).protocol) ? text : undefined;
  } catch {
    return undefined;
  }
}

/** The host shown in the external-link confirmation, or the address itself when it does not parse. */
export function displayHost(address: string): string {
  try {
    return new URL(address).host || address;
  } catch {
    return address;
  }
}
