import type { HostInternals } from "./internals";

// Inside the host the page's Notification constructor is the host's own
// replacement (added before the page runs), so these wrappers go through it.

/** The part of the page's Notification constructor these wrappers use. */
export interface PageNotificationApi {
  readonly permission: NotificationPermission;
  requestPermission(): Promise<NotificationPermission>;
  new (title: string, options?: NotificationOptions): unknown;
}

function pageNotification(): PageNotificationApi | undefined {
  return typeof Notification === "undefined" ? undefined : Notification;
}

/**
 * Whether desktop notifications may be shown. A decided page permission answers at once;
 * only an undecided one ("default") asks the host, which may answer null.
 */
export async function isPermissionGranted(
  internals: HostInternals,
  notification: PageNotificationApi | undefined = pageNotification(),
): Promise<boolean | null> {
  if (notification !== undefined && notification.permission !== "default") return notification.permission === "granted";
  const answer = await internals.invoke("plugin:notification|is_permission_granted");
  return typeof answer === "boolean" ? answer : null;
}

/** Asks for permission through the page's constructor, which stores the answer as the page's permission. */
export async function requestPermission(
  notification: PageNotificationApi | undefined = pageNotification(),
): Promise<NotificationPermission> {
  if (notification === undefined) return "denied";
  return notification.requestPermission();
}

export type NotificationContent = string | { title: string; body?: string };

/** Shows a desktop notification: a bare text is the title. */
export function sendNotification(
  content: NotificationContent,
  notification: PageNotificationApi | undefined = pageNotification(),
): void {
  if (notification === undefined) return;
  if (typeof content === "string") {
    new notification(content);
    return;
  }
  new notification(content.title, content.body === undefined ? {} : { body: content.body });
}
