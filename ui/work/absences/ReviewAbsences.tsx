import { errorText } from "../../core/http/errorText";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { errorTextClass, mutedTextClass } from "../../core/ui/styles";
import { useMembers } from "../../core/workspace/useMembers";
import type { AbsencesApi } from "./api";
import { ImpactPanel } from "./ImpactPanel";
import { absenceDays, absenceRange, daysText, decisionText, initialsOf } from "./model";
import type { AbsencesData } from "./useAbsences";
import type { Absence } from "./types";

/** "Aprovar ausências": the pending requests on the left, the selected one's impact and decision on the right. */
export function ReviewAbsences({ api, data }: { api: AbsencesApi; data: AbsencesData }) {
  const t = useTranslate();
  const members = useMembers();
  const nameOf = (absence: Absence) => absence.userName || members.person(absence.userId).name;

  if (data.reviewLoading && data.review.length === 0) return <p className={mutedTextClass}>{t("Carregando ausências…")}</p>;
  if (data.reviewError !== undefined && data.review.length === 0) return <p className={errorTextClass}>{errorText(data.reviewError, t("Falha ao carregar as ausências."))}</p>;

  const selected = data.review.find((absence) => absence.id === data.selectedId);
  return (
    <div className="grid gap-4 md:grid-cols-[18rem_1fr]">
      <section className="space-y-2">
        <h2 className="text-sm font-semibold text-neutral-900 dark:text-neutral-50">{t("Solicitações pendentes")}</h2>
        {data.review.length === 0 ? (
          <p className={mutedTextClass}>{t("Nenhuma ausência pendente.")}</p>
        ) : (
          <ul className="space-y-2">
            {data.review.map((absence) => {
              const days = daysText(absenceDays(absence.startDate, absence.endDate));
              const name = nameOf(absence);
              const active = absence.id === data.selectedId;
              return (
                <li key={absence.id}>
                  <button
                    type="button"
                    data-testid="absence-tile"
                    aria-pressed={active}
                    onClick={() => data.select(absence.id)}
                    className={`w-full space-y-1 rounded-lg border p-3 text-left text-sm ${active ? "border-violet-500 bg-violet-50 dark:bg-violet-950" : "border-neutral-200 dark:border-neutral-800"}`}
                  >
                    <span className="flex items-center gap-2">
                      <span aria-hidden="true" className="inline-flex h-7 w-7 items-center justify-center rounded-full bg-violet-100 text-xs font-semibold text-violet-800">
                        {initialsOf(name)}
                      </span>
                      <span className="font-medium">{name}</span>
                      <span className="ml-auto rounded bg-neutral-100 px-1.5 text-xs dark:bg-neutral-800">{t(decisionText(data.decisions[absence.id]))}</span>
                    </span>
                    <span className="block text-neutral-600 dark:text-neutral-300">{absence.reason || "—"}</span>
                    <span className="block text-xs text-neutral-500">
                      {absenceRange(absence)} · {t(days.text, days.params)}
                    </span>
                  </button>
                </li>
              );
            })}
          </ul>
        )}
      </section>
      <section>
        {selected ? (
          <ImpactPanel key={selected.id} api={api} absence={selected} name={nameOf(selected)} data={data} />
        ) : data.review.length === 0 ? (
          <Empty title={t("Sem ausências para aprovar")} text={t("Quando alguém solicitar férias, o pedido aparece aqui para você revisar e reorganizar a equipe.")} />
        ) : (
          <Empty title={t("Selecione uma solicitação")} text={t("Escolha um pedido na lista ao lado para ver os cards impactados e os substitutos sugeridos.")} />
        )}
      </section>
    </div>
  );
}

function Empty({ title, text }: { title: string; text: string }) {
  return (
    <div className="rounded-xl border border-dashed border-neutral-300 p-6 text-center dark:border-neutral-700">
      <p className="font-semibold text-neutral-900 dark:text-neutral-50">{title}</p>
      <p className={mutedTextClass}>{text}</p>
    </div>
  );
}
