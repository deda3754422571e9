import { useEffect, useState, type RefObject } from "react";

// One observer for every card: thousands of cards must not mean thousands of observers.
const watchers = new Map<Element, () => void>();
let observer: IntersectionObserver | undefined;

function shared(): IntersectionObserver | undefined {
  if (typeof IntersectionObserver === "undefined") return undefined;
  observer ??= new IntersectionObserver(
    (entries) => {
      for (const entry of entries) {
        if (!entry.isIntersecting) continue;
        const seen = watchers.get(entry.target);
        watchers.delete(entry.target);
        observer?.unobserve(entry.target);
        seen?.();
      }
    },
    // Pictures start loading a little before the card scrolls in.
    { rootMargin: "400px" },
  );
  return observer;
}

/** Becomes true once the element comes near the viewport, and stays true. Without an observer, true at once. */
export function useNearViewport(element: RefObject<Element | null>): boolean {
  const [near, setNear] = useState(() => typeof IntersectionObserver === "undefined");
  useEffect(() => {
    const target = element.current;
    const watching = shared();
    if (near || !target || !watching) return;
    watchers.set(target, () => setNear(true));
    watching.observe(target);
    return () => {
      watchers.delete(target);
      watching.unobserve(target);
    };
  }, [element, near]);
  return near;
}
