import { buildSettings } from "../../config/buildSettings";
import { isDesktopHost } from "../../config/runtime";

interface PageAddress {
  protocol: string;
  origin: string;
}

/**
 * Where people open the links this user sends them: the configured public web
 * address; without one, the page's own origin in a browser. WARNING: inside the
 * desktop host the page's origin is private to this computer, so it is never
 * used there; the product's web app on its own domain is used instead.
 */
export function publicWebBase(configured: string, page: PageAddress | undefined, desktop: boolean, rootDomain: string): string {
  const setting = configured.replace(/\uFEFF/g, "").trim().replace(/\/+$/, "");
  if (setting !== "") return setting;
  if (!desktop && page && (page.protocol === "http:" || page.protocol === "https:")) return page.origin;
  return `https://app.${rootDomain}`;
}

/** The sign-up link that carries an invite token. */
export function inviteLinkFor(base: string, token: string): string {
  return `${base}/register?invite=${encodeURIComponent(token)}`;
}

/** The invite link to show for a token issued by the server. */
export function inviteLink(token: string): string {
  const page = typeof window === "undefined" ? undefined : window.location;
  return inviteLinkFor(publicWebBase(buildSettings.publicWebUrl, page, isDesktopHost(), buildSettings.rootDomain), token);
}
