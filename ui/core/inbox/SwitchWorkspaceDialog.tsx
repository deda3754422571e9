import { useTranslate } from "../i18n/LocaleProvider";
import { Dialog } from "../ui/Dialog";
import { primaryButtonClass, secondaryButtonClass } from "../ui/styles";

interface SwitchWorkspaceDialogProps {
  activeName: string | undefined;
  targetName: string;
  onCancel(): void;
  onConfirm(): void;
}

/** Asks before an item of another workspace is opened there. */
export function SwitchWorkspaceDialog({ activeName, targetName, onCancel, onConfirm }: SwitchWorkspaceDialogProps) {
  const t = useTranslate();
  return (
    <Dialog title={t("Trocar de workspace?")} onClose={onCancel}>
      <p className="text-sm text-neutral-600 dark:text-neutral-300">
        {t("Você está no workspace")} <strong>{activeName || t("atual")}</strong>
        {t(". Esta notificação é do workspace")} <strong>{targetName}</strong>
        {t(". Deseja ir para lá?")}
      </p>
      <div className="flex justify-end gap-2">
        <button type="button" onClick={onCancel} className={secondaryButtonClass}>
          {t("Cancelar")}
        </button>
        <button type="button" onClick={onConfirm} className={primaryButtonClass}>
          {t("Ir para {name}", { name: targetName })}
        </button>
      </div>
    </Dialog>
  );
}
