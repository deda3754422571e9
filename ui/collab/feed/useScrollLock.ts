import { useEffect } from "react";

/** Locks the page's scrolling while a viewer is open; the previous value comes back on close. */
export function useScrollLock(): void {
  useEffect(() => {
    const body = document.body;
    const previous = body.style.overflow;
    body.style.overflow = "hidden";
    return () => {
      body.style.overflow = previous;
    };
  }, []);
}
