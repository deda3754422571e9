import { buildSettings } from "../../core/config/buildSettings";
import { isDesktopHost } from "../../core/config/runtime";
import { publicWebBase } from "../../core/workspace/invites/inviteLink";
import { feedShareLinkFor } from "./model";

/** The public feed link for a token, on the public web address (the desktop's private origin never leaks into it). */
export function feedShareLink(token: string): string {
  const page = typeof window === "undefined" ? undefined : window.location;
  return feedShareLinkFor(publicWebBase(buildSettings.publicWebUrl, page, isDesktopHost(), buildSettings.rootDomain), token);
}
