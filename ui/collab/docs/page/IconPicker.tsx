import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { PAGE_ICONS } from "./icons";

/** The emoji grid for the page icon. */
export function IconPicker({ hasIcon, onPick, onRemove, onClose }: { hasIcon: boolean; onPick: (icon: string) => void; onRemove: () => void; onClose: () => void }) {
  const t = useTranslate();
  return (
    <div role="dialog" aria-label={t("Escolha um ícone")} className="absolute left-0 top-full z-30 mt-1 w-72 rounded-lg border border-neutral-200 bg-white p-2 shadow-xl dark:border-neutral-700 dark:bg-neutral-900">
      <div className="mb-1 flex items-center justify-between text-xs text-neutral-500">
        <span>{t("Escolha um ícone")}</span>
        <button type="button" onClick={onClose} aria-label={t("Fechar")}>
          ✕
        </button>
      </div>
      <div className="grid grid-cols-10 gap-0.5">
        {PAGE_ICONS.map((icon) => (
          <button key={icon} type="button" onClick={() => onPick(icon)} className="rounded p-0.5 text-lg hover:bg-neutral-100 dark:hover:bg-neutral-800">
            {icon}
          </button>
        ))}
      </div>
      {hasIcon && (
        <button type="button" onClick={onRemove} className="mt-2 w-full rounded-md border border-neutral-200 py-1 text-sm dark:border-neutral-700">
          {t("Remover ícone")}
        </button>
      )}
    </div>
  );
}
