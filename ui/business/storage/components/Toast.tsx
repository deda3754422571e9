import { useEffect } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";

export const TOAST_MS = 3200;

/** A short confirmation that closes itself after 3.2 s or on "Fechar". */
export function Toast({ message, onClose }: { message: string; onClose: () => void }) {
  const t = useTranslate();
  useEffect(() => {
    const timer = setTimeout(onClose, TOAST_MS);
    return () => clearTimeout(timer);
  }, [message, onClose]);
  return (
    <div role="status" className="fixed bottom-6 right-6 z-50 flex items-center gap-3 rounded-lg bg-neutral-900 px-4 py-3 text-sm text-white shadow-lg dark:bg-neutral-100 dark:text-neutral-900">
      <span>{message}</span>
      <button type="button" onClick={onClose} className="font-semibold underline">
        {t("Fechar")}
      </button>
    </div>
  );
}
