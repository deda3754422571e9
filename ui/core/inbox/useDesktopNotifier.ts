import { useEffect } from "react";
import { getApiBase } from "../config/apiBase";
import { hostInternals } from "../host/internals";
import { isPermissionGranted, requestPermission, sendNotification } from "../host/notification";
import { translate } from "../i18n/translate";
import { authFetch } from "../session/session";
import { inboxApi, isPrefs } from "./api";
import { runNotifier } from "./notifier";
import type { NotificationPrefs } from "./types";

// A plain request: a background poll must not sign the user out on its own.
async function loadPrefs(): Promise<NotificationPrefs | undefined> {
  const response = await authFetch(getApiBase() + "/me/notification-settings");
  if (!response.ok) return undefined;
  const answer: unknown = await response.json();
  const prefs = answer !== null && typeof answer === "object" ? (answer as { prefs?: unknown }).prefs : undefined;
  return isPrefs(prefs) ? prefs : undefined;
}

/** Runs the desktop notifier while the signed-in shell is open, inside the desktop host only. */
export function useDesktopNotifier(signedIn: boolean): void {
  useEffect(() => {
    const internals = hostInternals();
    if (!signedIn || internals === undefined) return;
    return runNotifier(
      {
        isPermissionGranted: () => isPermissionGranted(internals),
        requestPermission: () => requestPermission(),
        loadPrefs,
        unread: inboxApi.unread,
        list: () => inboxApi.list(),
        notify: (notice) => sendNotification(notice),
        setTitle: (title) => {
          document.title = title;
        },
        t: translate,
      },
      {
        setInterval: (run, ms) => window.setInterval(run, ms),
        clearInterval: (id) => window.clearInterval(id),
        addEventListener: (name, run) => window.addEventListener(name, run),
        removeEventListener: (name, run) => window.removeEventListener(name, run),
      },
    );
  }, [signedIn]);
}
