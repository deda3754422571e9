// The desktop notifier: turns new inbox items into system notifications.
// Everything it touches is injected, so its rules run in tests without a host.
import { INBOX_EVENT } from "../constants";
import { channelOn, type Translate } from "./model";
import type { InboxItem, NotificationPrefs } from "./types";

export const NOTIFIER_POLL_MS = 30_000;
export const NOTIFIER_PREFS_MS = 5 * 60_000;

const PRODUCT = "Talvora";

/** How many new items to announce: the rise since the last count, or on the first poll every unread item. */
export function newSinceLast(previous: number | undefined, current: number): number {
  if (previous === undefined) return current > 0 ? current : 0;
  return current > previous ? current - previous : 0;
}

/** The window title for an unread count. */
export function windowTitle(count: number): string {
  return count > 0 ? `(${count}) ${PRODUCT}` : PRODUCT;
}

export interface DesktopNotice {
  title: string;
  body: string;
}

/** The notice when the items cannot tell: "Talvora" and how many are new. */
export function countNotice(count: number, t: Translate): DesktopNotice {
  return {
    title: PRODUCT,
    body: count === 1 ? t("Você tem 1 nova notificação.") : t("Você tem {n} novas notificações.", { n: count }),
  };
}

/**
 * The notice for `count` new items, from the normal inbox list. Only items that
 * are unread, unarchived, allowed on the desktop and not announced before
 * qualify; `announce` lists those this notice covers. Undefined: show nothing.
 */
export function composeNotice(
  items: readonly InboxItem[],
  prefs: NotificationPrefs,
  announced: ReadonlySet<string>,
  count: number,
  t: Translate,
): { notice: DesktopNotice; announce: string[] } | undefined {
  const qualifying = items.filter((item) => !item.readAt && !item.archivedAt && !announced.has(item.id) && channelOn(prefs, item.type, "windows"));
  const first = qualifying[0];
  if (!first) return undefined;
  const announce = qualifying.map((item) => item.id);
  const title = (first.body ?? "").trim() || (first.title ?? "").trim();
  if (!title) return { notice: countNotice(count, t), announce };
  const more = qualifying.length > 1 ? t(" (e mais {n})", { n: qualifying.length - 1 }) : "";
  return { notice: { title, body: (first.workspaceName || PRODUCT) + more }, announce };
}

export interface NotifierDeps {
  /** The host's answer to "may we notify?"; null when undecided. */
  isPermissionGranted(): Promise<boolean | null>;
  requestPermission(): Promise<string>;
  /** The user's preferences; undefined when the answer holds none. */
  loadPrefs(): Promise<NotificationPrefs | undefined>;
  unread(): Promise<number>;
  list(): Promise<InboxItem[]>;
  notify(notice: DesktopNotice): void;
  setTitle(title: string): void;
  t: Translate;
}

/**
 * The notifier's state for one page load: permission, preferences, the last
 * count and the items already announced (so none is announced twice).
 */
export class DesktopNotifier {
  private allowed = false;
  private prefs: NotificationPrefs = {};
  private lastCount: number | undefined;
  private readonly announced = new Set<string>();
  // Polls run one after another, the first only once the permission is known: an
  // earlier poll would take the first count without announcing it.
  private queue: Promise<void> = Promise.resolve();
  private stopped = false;

  constructor(private readonly deps: NotifierDeps) {}

  /** Permission, then preferences, then the first poll; polls asked for meanwhile wait behind it. */
  start(): Promise<void> {
    this.queue = this.queue.then(async () => {
      this.allowed = await this.askPermission();
      await this.reloadPrefs();
      await this.pollOnce();
    });
    return this.queue;
  }

  stop(): void {
    this.stopped = true;
  }

  async reloadPrefs(): Promise<void> {
    try {
      const prefs = await this.deps.loadPrefs();
      if (prefs) this.prefs = prefs;
    } catch {
      // Keep the last preferences.
    }
  }

  poll(): Promise<void> {
    this.queue = this.queue.then(() => this.pollOnce());
    return this.queue;
  }

  private async askPermission(): Promise<boolean> {
    try {
      if ((await this.deps.isPermissionGranted()) === true) return true;
      return (await this.deps.requestPermission()) === "granted";
    } catch {
      return false;
    }
  }

  private async pollOnce(): Promise<void> {
    if (this.stopped) return;
    let count: number;
    try {
      count = await this.deps.unread();
    } catch {
      return;
    }
    if (this.stopped) return;
    this.deps.setTitle(windowTitle(count));
    const fresh = newSinceLast(this.lastCount, count);
    this.lastCount = count;
    if (!this.allowed || fresh === 0) return;
    await this.announce(fresh);
  }

  private async announce(count: number): Promise<void> {
    let items: InboxItem[];
    try {
      items = await this.deps.list();
    } catch {
      if (!this.stopped) this.deps.notify(countNotice(count, this.deps.t));
      return;
    }
    if (this.stopped) return;
    const composed = composeNotice(items, this.prefs, this.announced, count, this.deps.t);
    if (!composed) return;
    for (const id of composed.announce) this.announced.add(id);
    this.deps.notify(composed.notice);
  }
}

/** What the notifier's timers and listeners attach to; the page's window in the app. */
export interface NotifierClock {
  setInterval(run: () => void, ms: number): number;
  clearInterval(id: number): void;
  addEventListener(name: string, run: () => void): void;
  removeEventListener(name: string, run: () => void): void;
}

/** Starts the notifier: polls every 30 s, on "kestrel:inbox" and on focus; preferences every 5 minutes. Gives the stop. */
export function runNotifier(deps: NotifierDeps, clock: NotifierClock): () => void {
  const notifier = new DesktopNotifier(deps);
  const poll = () => void notifier.poll();
  const reloadPrefs = () => void notifier.reloadPrefs();
  void notifier.start();
  const pollTimer = clock.setInterval(poll, NOTIFIER_POLL_MS);
  const prefsTimer = clock.setInterval(reloadPrefs, NOTIFIER_PREFS_MS);
  clock.addEventListener(INBOX_EVENT, poll);
  clock.addEventListener("focus", poll);
  return () => {
    notifier.stop();
    clock.clearInterval(pollTimer);
    clock.clearInterval(prefsTimer);
    clock.removeEventListener(INBOX_EVENT, poll);
    clock.removeEventListener("focus", poll);
  };
}
