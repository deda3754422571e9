import { useEffect, type RefObject } from "react";
import { useLatest } from "../../state/useLatest";
import { RestingPointer } from "./restingPointer";

/**
 * Sends the mouse position over `area` in the area's content coordinates (pointer
 * minus the area's top-left corner, plus its scroll offsets) through `emitCursor`,
 * repeating it at rest while the mouse stays inside.
 */
export function usePointerBroadcast(area: RefObject<HTMLElement | null>, emitCursor: (x: number, y: number, kind?: "m" | "c") => void): void {
  const emit = useLatest(emitCursor);

  useEffect(() => {
    const element = area.current;
    if (!element) return;
    const pointer = new RestingPointer((x, y) => emit.current(x, y, "m"));
    const onMove = (event: PointerEvent) => {
      if (event.pointerType !== "mouse") return;
      const box = element.getBoundingClientRect();
      pointer.move(event.clientX - box.left + element.scrollLeft, event.clientY - box.top + element.scrollTop);
    };
    const onLeave = () => pointer.leave();
    element.addEventListener("pointermove", onMove);
    element.addEventListener("pointerleave", onLeave);
    return () => {
      element.removeEventListener("pointermove", onMove);
      element.removeEventListener("pointerleave", onLeave);
      pointer.leave();
    };
  }, [area, emit]);
}
