import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { formatDate } from "../../tasks/times";
import { useDetail } from "../context";

function todayKey(now = new Date()): string {
  const two = (n: number) => String(n).padStart(2, "0");
  return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
}

function Fact({ label, children }: { label: string; children: React.ReactNode }) {
  return (
    <div className="flex items-baseline justify-between gap-3 py-1 text-sm">
      <dt className="text-neutral-500 dark:text-neutral-400">{label}</dt>
      <dd className="text-right font-medium text-neutral-800 dark:text-neutral-100">{children}</dd>
    </div>
  );
}

/** The card's key facts, as the briefing panels show them; `full` adds urgency and the shortcuts to the details tab. */
export function TaskFacts({ full }: { full: boolean }) {
  const t = useTranslate();
  const { task, canEdit, openTab } = useDetail();
  const due = task.dueAt ? task.dueAt.slice(0, 10) : undefined;
  const client = task.clients.find((c) => c !== "—");
  const linkClass = "text-xs font-medium text-violet-700 hover:underline dark:text-violet-300";
  return (
    <dl className="divide-y divide-neutral-100 dark:divide-neutral-800">
      <Fact label={t("Cliente")}>{client ?? "—"}</Fact>
      <Fact label={t("Formato")}>{task.format?.trim() || "—"}</Fact>
      <Fact label={full ? t("Prazo de entrega") : t("Prazo")}>
        {due ? formatDate(due) : "—"}
        {due === todayKey() && <span className="ml-1 rounded bg-amber-100 px-1 text-xs text-amber-800 dark:bg-amber-900/40 dark:text-amber-200">{t("Hoje")}</span>}
      </Fact>
      {full && <Fact label={t("Urgência")}>{task.urgent ? t("Urgente") : t("Normal")}</Fact>}
      <Fact label={full ? t("Responsáveis") : t("Responsável")}>
        {task.assignees.length > 0 ? (full ? task.assignees.join(", ") : task.assignees[0]) : "—"}
        {full && canEdit && (
          <button type="button" className={`ml-2 ${linkClass}`} onClick={() => openTab("details")}>
            {t("Adicionar responsável")}
          </button>
        )}
      </Fact>
    </dl>
  );
}
