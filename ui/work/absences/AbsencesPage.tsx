import { useState } from "react";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { getToken } from "../../core/session/session";
import { errorTextClass, mutedTextClass } from "../../core/ui/styles";
import { useActiveWorkspaceId } from "../../core/workspace/useActiveWorkspaceId";
import { useRoleView } from "../../core/workspace/useRoleView";
import { absencesApi, type AbsencesApi } from "./api";
import { MyAbsences } from "./MyAbsences";
import { ReviewAbsences } from "./ReviewAbsences";
import { useAbsences } from "./useAbsences";

type Tab = "review" | "mine";

/** "/absences": owners approve time off and hand cards over; everyone requests their own. */
export default function AbsencesPage({ api = absencesApi }: { api?: AbsencesApi }) {
  const t = useTranslate();
  const owner = useRoleView() === "OWNER";
  const workspaceId = useActiveWorkspaceId();
  const data = useAbsences(api, owner ? workspaceId : undefined);
  const [tab, setTab] = useState<Tab>(owner ? "review" : "mine");
  const shownTab: Tab = owner ? tab : "mine";
  const pending = data.review.filter((absence) => !data.decisions[absence.id]).length;

  const tabClass = (active: boolean) =>
    `rounded-md px-3 py-1.5 text-sm font-medium ${active ? "bg-violet-600 text-white" : "text-neutral-700 hover:bg-neutral-100 dark:text-neutral-200 dark:hover:bg-neutral-800"}`;

  let body;
  if (!getToken()) body = <p className={errorTextClass}>{t("Sessão expirada. Faça login novamente para ver as ausências.")}</p>;
  else if (shownTab === "review") body = <ReviewAbsences api={api} data={data} />;
  else body = <MyAbsences api={api} data={data} />;

  return (
    <main className="mx-auto max-w-5xl space-y-4 p-6" data-testid="absences-page">
      <header className="space-y-1">
        <h1 className="text-xl font-semibold text-neutral-900 dark:text-neutral-50">{t("Ausências")}</h1>
        {owner ? (
          <p className={mutedTextClass}>
            {t("Aprove as férias da equipe e")} <strong>{t("redistribua")}</strong>{" "}
            {t("os cards impactados no período. O sistema sugere substitutos pelo cruzamento de skills.")}
          </p>
        ) : (
          <p className={mutedTextClass}>{t("Solicite suas férias e acompanhe o status do pedido. O dono da agência aprova e reorganiza a equipe.")}</p>
        )}
      </header>
      {owner && (
        <div className="grid gap-3 sm:grid-cols-3">
          <Figure label={t("Solicitações pendentes")} value={pending} note={t("aguardando aprovação")} />
          <Figure label={t("Em férias")} value={Object.values(data.decisions).filter((d) => d === "approved").length} note={t("aprovadas nesta sessão")} />
          <Figure label={t("Cards impactados")} value={data.impactCount} note={t("na solicitação selecionada")} />
        </div>
      )}
      <nav className="flex gap-2" role="tablist">
        {owner && (
          <button type="button" role="tab" aria-selected={shownTab === "review"} className={tabClass(shownTab === "review")} onClick={() => setTab("review")}>
            {t("Aprovar ausências")} ({pending})
          </button>
        )}
        <button type="button" role="tab" aria-selected={shownTab === "mine"} className={tabClass(shownTab === "mine")} onClick={() => setTab("mine")}>
          {t("Minhas férias")}
        </button>
      </nav>
      {body}
    </main>
  );
}

function Figure({ label, value, note }: { label: string; value: number; note: string }) {
  return (
    <div className="rounded-xl border border-neutral-200 bg-white p-4 dark:border-neutral-800 dark:bg-neutral-900">
      <p className="text-xs uppercase tracking-wide text-neutral-500">{label}</p>
      <p className="text-2xl font-semibold text-neutral-900 dark:text-neutral-50">{value}</p>
      <p className="text-xs text-neutral-500">{note}</p>
    </div>
  );
}
