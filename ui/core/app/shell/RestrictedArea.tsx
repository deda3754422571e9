import { useTranslate } from "../../i18n/LocaleProvider";
import { Icon } from "../../shell/Icon";

/** Shown instead of an owner-only page to everyone else. */
export function RestrictedArea() {
  const t = useTranslate();
  return (
    <div className="flex flex-col items-center justify-center gap-3 p-16 text-center text-neutral-600 dark:text-neutral-300">
      <Icon name="lock" size={40} />
      <h1 className="text-lg font-semibold text-neutral-900 dark:text-neutral-50">{t("Área restrita")}</h1>
      <p className="max-w-md text-sm">{t("Apenas donos da agência podem ver Clientes e Relatórios. Informação sigilosa.")}</p>
    </div>
  );
}
