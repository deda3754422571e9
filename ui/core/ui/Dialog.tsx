import { useId, useRef, type ReactNode } from "react";
import { useLatest } from "../state/useLatest";
import { trapTab } from "./focus";
import { useFocusReturn } from "./useFocusReturn";

export interface DialogProps {
  /** Names the dialog for assistive technology; shown as its heading unless `hideTitle`. */
  title: ReactNode;
  children: ReactNode;
  /** Called for Escape, and for a press outside when `closeOnOutsidePress`; absent while the dialog may not close. */
  onClose?: () => void;
  /** A press on the dimmed page closes the dialog (default: yes, when it may close). */
  closeOnOutsidePress?: boolean;
  /** Keeps the title for assistive technology only (overlays that show their own header). */
  hideTitle?: boolean;
  /** Classes of the panel, replacing the centred card's. */
  panelClassName?: string;
  /** Classes of the dimmed layer, replacing the centring ones (a bottom sheet aligns to the end). */
  overlayClassName?: string;
}

const PANEL = "w-full max-w-md space-y-4 rounded-xl bg-white p-6 shadow-xl dark:bg-neutral-900";
const OVERLAY = "items-center justify-center p-4";

/**
 * A modal dialog over a dimmed page: keyboard focus moves into it when it opens,
 * stays inside while it is open (Tab wraps), and returns to where it was when it closes.
 */
export function Dialog({ title, children, onClose, closeOnOutsidePress = true, hideTitle = false, panelClassName = PANEL, overlayClassName = OVERLAY }: DialogProps) {
  const titleId = useId();
  const panel = useRef<HTMLDivElement>(null);
  const close = useLatest(onClose);

  useFocusReturn(panel, "firstControl");

  function onKeyDown(event: React.KeyboardEvent) {
    if (event.key === "Escape" && close.current) {
      // The innermost dialog handles Escape; the ones under it stay open.
      event.stopPropagation();
      close.current();
      return;
    }
    if (panel.current) trapTab(panel.current, event);
  }

  return (
    <div
      className={`fixed inset-0 z-50 flex bg-black/50 ${overlayClassName}`}
      onKeyDown={onKeyDown}
      onPointerDown={(event) => {
        if (event.target === event.currentTarget && closeOnOutsidePress) close.current?.();
      }}
    >
      <div ref={panel} role="dialog" aria-modal="true" aria-labelledby={titleId} tabIndex={-1} className={`${panelClassName} outline-none`}>
        <h2 id={titleId} className={hideTitle ? "sr-only" : "text-lg font-semibold text-neutral-900 dark:text-neutral-50"}>
          {title}
        </h2>
        {children}
      </div>
    </div>
  );
}
