import { STORAGE_KEYS } from "../../constants";
import { readKey, removeKey } from "../../storage";
import { api } from "../../api/core";
import { getTenantSlug } from "../../config/tenant";
import { getStoredUser } from "../../session/session";
import { setActiveWorkspaceId } from "../../workspace/activeWorkspace";
import { afterSignIn, type Destination } from "../../session/afterSignIn";

/** What the code field keeps of typed or pasted text: digits only, at most six. */
export function sanitizeCode(input: string): string {
  return input.replace(/\D/g, "").slice(0, 6);
}

/** A code worth sending: at least four digits. */
export function isCodeComplete(digits: string): boolean {
  return digits.length >= 4;
}

/** The address of the sign-up page, carrying the invite when there is one. */
export function registerHref(invite: string | undefined): string {
  return invite ? "/register?invite=" + encodeURIComponent(invite) : "/register";
}

/** The after-sign-in steps over this page's storage and the API. */
export function afterSignInHere(): Promise<Destination> {
  return afterSignIn({
    storedUser: getStoredUser,
    takePendingInvite: () => {
      const token = readKey(STORAGE_KEYS.pendingInvite);
      removeKey(STORAGE_KEYS.pendingInvite);
      return token || undefined;
    },
    acceptInvite: (token) => api.acceptInvite(token),
    setActiveWorkspaceId,
    takeOAuthReturn: () => {
      const path = readKey(STORAGE_KEYS.oauthReturn);
      if (!path || !path.startsWith("/oauth/consent")) return undefined;
      removeKey(STORAGE_KEYS.oauthReturn);
      return path;
    },
    tenantSlug: getTenantSlug,
    bootstrapWorkspace: () => api.bootstrapWorkspace(),
  });
}
