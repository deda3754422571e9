import { startTransition, useEffect, useState, type RefObject } from "react";

/**
 * How long an element stays near the viewport before it counts as seen: cards flying past
 * in a fast scroll then start no picture fetch and no extra render of their own.
 */
export const SETTLE_MS = 150;

// One observer for every card: thousands of cards must not mean thousands of observers.
const watchers = new Map<Element, () => void>();
// Elements near the viewport now, with the time they came near.
const nearSince = new Map<Element, number>();
let observer: IntersectionObserver | undefined;
let timer: ReturnType<typeof setTimeout> | undefined;

/**
 * Tells every element that has stayed long enough, together: as one transition, which React
 * renders in short slices.
 */
function settle(): void {
  timer = undefined;
  const now = performance.now();
  let next = Number.POSITIVE_INFINITY;
  const seen: (() => void)[] = [];
  for (const [target, since] of nearSince) {
    const left = since + SETTLE_MS - now;
    if (left > 0) {
      next = Math.min(next, left);
      continue;
    }
    const tell = watchers.get(target);
    forget(target);
    if (tell) seen.push(tell);
  }
  startTransition(() => seen.forEach((tell) => tell()));
  if (next !== Number.POSITIVE_INFINITY) timer = setTimeout(settle, next);
}

function forget(target: Element): void {
  watchers.delete(target);
  nearSince.delete(target);
  observer?.unobserve(target);
}

function shared(): IntersectionObserver | undefined {
  if (typeof IntersectionObserver === "undefined") return undefined;
  observer ??= new IntersectionObserver(
    (entries) => {
      const now = performance.now();
      for (const entry of entries) {
        if (!watchers.has(entry.target)) continue;
        if (entry.isIntersecting) nearSince.set(entry.target, nearSince.get(entry.target) ?? now);
        else nearSince.delete(entry.target);
      }
      if (nearSince.size > 0 && timer === undefined) timer = setTimeout(settle, SETTLE_MS);
    },
    // Pictures start loading a little before the card scrolls in.
    { rootMargin: "400px" },
  );
  return observer;
}

/** Becomes true once the element has stayed near the viewport a moment, and stays true. Without an observer, true at once. */
export function useNearViewport(element: RefObject<Element | null>): boolean {
  const [near, setNear] = useState(() => typeof IntersectionObserver === "undefined");
  useEffect(() => {
    const target = element.current;
    const watching = shared();
    if (near || !target || !watching) return;
    watchers.set(target, () => setNear(true));
    watching.observe(target);
    return () => forget(target);
  }, [element, near]);
  return near;
}
