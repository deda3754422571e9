import { useEffect, useRef } from "react";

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

// Open layers, innermost last: Escape closes only the innermost (a post over the client's feed).
const layers: { current: () => void }[] = [];
let listening = false;

function onKey(event: KeyboardEvent) {
  if (event.key !== "Escape") return;
  layers[layers.length - 1]?.current();
}

/** Calls `onClose` on Escape while this is the innermost open layer. */
export function useEscape(onClose: () => void): void {
  const layer = useRef(onClose);
  layer.current = onClose;
  useEffect(() => {
    layers.push(layer);
    if (!listening) {
      window.addEventListener("keydown", onKey);
      listening = true;
    }
    return () => {
      layers.splice(layers.indexOf(layer), 1);
      if (layers.length === 0) {
        window.removeEventListener("keydown", onKey);
        listening = false;
      }
    };
  }, []);
}
