import { useTranslate } from "../../i18n/LocaleProvider";
import { dangerButtonClass, errorTextClass, secondaryButtonClass } from "../../ui/styles";

interface ConfirmActionsProps {
  message: string;
  busy: boolean;
  canConfirm: boolean;
  confirmLabel: string;
  busyLabel: string;
  onCancel: () => void;
  onConfirm: () => void;
}

/** The foot of a destructive dialog: its error line, "Cancelar" and the red confirm button. */
export function ConfirmActions({ message, busy, canConfirm, confirmLabel, busyLabel, onCancel, onConfirm }: ConfirmActionsProps) {
  const t = useTranslate();
  return (
    <>
      {message && (
        <p role="alert" className={errorTextClass}>
          {message}
        </p>
      )}
      <div className="flex justify-end gap-2">
        <button type="button" onClick={onCancel} disabled={busy} className={secondaryButtonClass}>
          {t("Cancelar")}
        </button>
        <button type="button" onClick={onConfirm} disabled={busy || !canConfirm} className={dangerButtonClass}>
          {busy ? busyLabel : confirmLabel}
        </button>
      </div>
    </>
  );
}
