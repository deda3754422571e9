import { useEffect, type RefObject } from "react";
import { focusableIn } from "./focus";

/** Where focus goes when a layer opens: its first control (an `autofocus` one first), or the layer itself. */
export type FocusStart = "firstControl" | "layer";

/**
 * Moves keyboard focus into `layer` when it opens (unless it is already inside)
 * and gives it back, when the layer closes, to the element that had it, if that
 * element is still on the page.
 */
export function useFocusReturn(layer: RefObject<HTMLElement | null>, start: FocusStart): void {
  useEffect(() => {
    const before = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const root = layer.current;
    if (root && !root.contains(document.activeElement)) {
      const first = start === "firstControl" ? (root.querySelector<HTMLElement>("[autofocus]") ?? focusableIn(root)[0]) : undefined;
      (first ?? root).focus();
    }
    return () => {
      if (before?.isConnected) before.focus();
    };
  }, [layer, start]);
}
