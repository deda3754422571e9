import { useEffect, useId, type ReactNode } from "react";

interface DialogProps {
  title: ReactNode;
  children: ReactNode;
  /** Called for a press outside the dialog or Escape; absent while the dialog may not close. */
  onClose?: () => void;
}

/** A centred modal dialog over a dimmed page. */
export function Dialog({ title, children, onClose }: DialogProps) {
  const titleId = useId();

  useEffect(() => {
    if (!onClose) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") onClose();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [onClose]);

  return (
    <div className="fixed inset-0 z-50 flex items-center justify-center bg-black/50 p-4" onMouseDown={(event) => event.target === event.currentTarget && onClose?.()}>
      <div role="dialog" aria-modal="true" aria-labelledby={titleId} className="w-full max-w-md space-y-4 rounded-xl bg-white p-6 shadow-xl dark:bg-neutral-900">
        <h2 id={titleId} className="text-lg font-semibold text-neutral-900 dark:text-neutral-50">
          {title}
        </h2>
        {children}
      </div>
    </div>
  );
}
