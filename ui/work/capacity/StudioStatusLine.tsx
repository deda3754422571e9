import { useTranslate } from "../../core/i18n/LocaleProvider";
import { studioStatusInfo } from "./catalogue";
import type { StudioStatus } from "./types";

/** "Status do estudio": the traffic light, the queue and the weekly capacity. */
export function StudioStatusLine({ status }: { status: StudioStatus | null | undefined }) {
  const t = useTranslate();
  if (status === undefined) return null;
  return (
    <div className="rounded-lg border border-neutral-200 p-3 text-sm dark:border-neutral-800" data-testid="studio-status">
      <p className="font-medium text-neutral-900 dark:text-neutral-50">{t("Status do estudio")}</p>
      {status === null ? (
        <p className="text-neutral-500">{t("Status indisponivel no momento.")}</p>
      ) : (
        <StatusBody status={status} />
      )}
    </div>
  );
}

function StatusBody({ status }: { status: StudioStatus }) {
  const t = useTranslate();
  const info = studioStatusInfo(status.status);
  return (
    <div className="space-y-1">
      <p className="flex items-center gap-2">
        <span aria-hidden="true" className="inline-block h-2.5 w-2.5 rounded-full" style={{ backgroundColor: info.dot }} />
        <span className="font-semibold">{t(info.label)}</span>
      </p>
      <p className="text-neutral-600 dark:text-neutral-300">
        {t("Fila ativa:")} {status.queueCount} {status.queueCount === 1 ? t("tarefa") : t("tarefas")}
        {" · "}
        {status.backlogHours}
        {t("h")}
        {" · "}
        {t("Capacidade:")} {status.capacityHoursPerWeek}
        {t("h/")}
        {t("semana")}
      </p>
      <p className="text-xs text-neutral-500">{t(info.hint)}</p>
    </div>
  );
}
