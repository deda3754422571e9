import { useEffect, useState } from "react";

export const BADGE_INTERVAL_MS = 60_000;

/**
 * A count loaded when the shell opens, every 60 s, on window focus, when the page
 * becomes visible and on any of the extra events. Failures keep the last count.
 */
export function useBadgeCount(load: () => Promise<number>, enabled: boolean, extraEvents: readonly string[] = []): number {
  const [count, setCount] = useState(0);
  const eventsKey = extraEvents.join(",");

  useEffect(() => {
    if (!enabled) return;
    let alive = true;
    const refresh = () => {
      load().then(
        (value) => alive && setCount(value),
        () => undefined,
      );
    };
    const onVisibility = () => {
      if (document.visibilityState === "visible") refresh();
    };
    refresh();
    const timer = window.setInterval(refresh, BADGE_INTERVAL_MS);
    window.addEventListener("focus", refresh);
    document.addEventListener("visibilitychange", onVisibility);
    const events = eventsKey ? eventsKey.split(",") : [];
    for (const name of events) window.addEventListener(name, refresh);
    return () => {
      alive = false;
      window.clearInterval(timer);
      window.removeEventListener("focus", refresh);
      document.removeEventListener("visibilitychange", onVisibility);
      for (const name of events) window.removeEventListener(name, refresh);
    };
  }, [load, enabled, eventsKey]);

  return count;
}
