import { useTranslate } from "../../i18n/LocaleProvider";
import type { Availability } from "./nameAvailability";

/** The line under the name field. A failed check shows nothing: the server decides on create. */
export function AvailabilityLine({ availability }: { availability: Availability }) {
  const t = useTranslate();
  switch (availability.status) {
    case "checking":
      return <p className="text-xs text-neutral-500">{t("Verificando disponibilidade...")}</p>;
    case "taken":
      return (
        <p role="status" className="text-xs text-red-600 dark:text-red-400">
          {`"${availability.existing}" `}
          {t("já existe. Escolha outro nome ou entre por convite.")}
        </p>
      );
    case "available":
      return (
        <p role="status" className="text-xs text-emerald-700 dark:text-emerald-400">
          {`"${availability.name}" `}
          {t("está disponível.")}
        </p>
      );
    default:
      return null;
  }
}
