import { useEffect, useState } from "react";
import { errorText } from "../../core/http/errorText";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { dangerButtonClass, errorTextClass, inputClass, mutedTextClass, primaryButtonClass } from "../../core/ui/styles";
import { formatDate } from "../tasks";
import type { AbsencesApi } from "./api";
import { absenceRange, hasSkill, presetChoices, reassignmentsOf } from "./model";
import type { AbsencesData } from "./useAbsences";
import type { Absence, AbsenceImpact, ImpactedTask } from "./types";

type Outcome = { kind: "approved"; count: number; covered: { task: ImpactedTask; substitute: string }[] } | { kind: "rejected" };

/** The selected request: its impacted cards, a substitute per card, and the decision bar. */
export function ImpactPanel({ api, absence, name, data }: { api: AbsencesApi; absence: Absence; name: string; data: AbsencesData }) {
  const t = useTranslate();
  const [impact, setImpact] = useState<AbsenceImpact | undefined>(undefined);
  const [loadError, setLoadError] = useState<unknown>(undefined);
  const [choices, setChoices] = useState<Record<string, string>>({});
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState("");
  const [outcome, setOutcome] = useState<Outcome | undefined>(undefined);
  const { setImpactCount } = data;

  useEffect(() => {
    let live = true;
    api.absenceImpact(absence.id).then(
      (answer) => {
        if (!live) return;
        setImpact(answer);
        setChoices(presetChoices(answer.tasks));
        setImpactCount(answer.tasks.length);
      },
      (error: unknown) => {
        if (!live) return;
        setLoadError(error);
        setImpactCount(0);
      },
    );
    return () => {
      live = false;
    };
  }, [api, absence.id, setImpactCount]);

  if (outcome?.kind === "rejected" || data.decisions[absence.id] === "rejected") {
    return (
      <div className="space-y-1 rounded-xl border border-neutral-200 p-4 dark:border-neutral-800" data-testid="absence-outcome">
        <p className="font-semibold">{t("Solicitação recusada")}</p>
        <p className={mutedTextClass}>{t("O pedido de {name} foi recusado. Nenhum card foi redistribuído.", { name })}</p>
      </div>
    );
  }
  if (outcome?.kind === "approved") {
    return (
      <div className="space-y-2 rounded-xl border border-emerald-300 bg-emerald-50 p-4 dark:bg-emerald-950" data-testid="absence-outcome">
        <p className="font-semibold text-emerald-800 dark:text-emerald-200">
          {t("Férias aprovadas · ")}
          {outcome.count}
          {outcome.count === 1 ? t(" card redistribuído") : t(" cards redistribuídos")}
          {t(" · responsáveis notificados")}
        </p>
        <p className="text-sm">{t("{name} está marcado(a) como Em Férias. Os cards abaixo receberam a tag Cobertura de Ausência.", { name })}</p>
        <ul className="space-y-1 text-sm">
          {outcome.covered.map(({ task, substitute }) => (
            <li key={task.taskId}>
              {task.title} → {substitute} <span className="rounded bg-emerald-200 px-1.5 text-xs text-emerald-900">{t("Cobertura de Ausência")}</span>
            </li>
          ))}
        </ul>
      </div>
    );
  }

  if (loadError !== undefined) return <p className={errorTextClass}>{errorText(loadError, t("Falha ao carregar o impacto desta ausência."))}</p>;
  if (!impact) return <p className={mutedTextClass}>{t("Carregando impacto…")}</p>;

  const tasks = impact.tasks;
  const urgent = tasks.some((task) => task.urgency === "URGENT");

  async function approve() {
    setBusy(true);
    setFailure("");
    const reassignments = reassignmentsOf(tasks, choices);
    try {
      const answer = await api.approveHandoff(absence.id, reassignments);
      const covered = tasks.flatMap((task) => {
        const chosen = task.suggestedSubstitutes.find((s) => s.userId === choices[task.taskId]);
        return chosen ? [{ task, substitute: chosen.name }] : [];
      });
      setOutcome({ kind: "approved", count: answer?.reassignedCount ?? reassignments.length, covered });
      data.decide(absence, "approved");
      data.reload();
    } catch (error) {
      setFailure(errorText(error, t("Falha ao aprovar as férias.")));
    } finally {
      setBusy(false);
    }
  }

  async function reject() {
    setBusy(true);
    setFailure("");
    try {
      await api.rejectAbsence(absence.id);
      setOutcome({ kind: "rejected" });
      data.decide(absence, "rejected");
      data.reload();
    } catch (error) {
      setFailure(errorText(error, t("Falha ao recusar a solicitação.")));
    } finally {
      setBusy(false);
    }
  }

  return (
    <div className="space-y-3" data-testid="absence-impact">
      <header className="rounded-xl border border-neutral-200 p-4 dark:border-neutral-800">
        <p className="font-semibold">{name}</p>
        <p className="text-sm text-neutral-600 dark:text-neutral-300">
          {absenceRange(absence)} · {absence.reason || "—"}
        </p>
        <p className="text-sm">{tasks.length === 1 ? t("{n} card impactado", { n: 1 }) : t("{n} cards impactados", { n: tasks.length })}</p>
        {urgent && (
          <p className="mt-2 rounded-md bg-amber-50 p-2 text-sm text-amber-900 dark:bg-amber-950 dark:text-amber-100">
            <strong>{t("Atenção:")}</strong> {t("há cards urgentes atrelados a este profissional. Confira o brandkit e o briefing antes de redistribuir.")}
          </p>
        )}
      </header>
      <section className="space-y-2">
        <h3 className="text-sm font-semibold">
          {t("Cards impactados")} <span className="font-normal text-neutral-500">{t("entrega dentro / logo após o período · ainda não concluídos")}</span>
        </h3>
        {tasks.length === 0 ? (
          <div className="rounded-lg border border-dashed border-neutral-300 p-4 text-center text-sm dark:border-neutral-700">
            <p className="font-medium">{t("Nenhum card impactado")}</p>
            <p className={mutedTextClass}>{t("A ausência pode ser aprovada sem realocação.")}</p>
          </div>
        ) : (
          <ul className="space-y-2">
            {tasks.map((task) => (
              <ImpactedCard key={task.taskId} task={task} chosen={choices[task.taskId]} onChoose={(userId) => setChoices((c) => ({ ...c, [task.taskId]: userId }))} />
            ))}
          </ul>
        )}
      </section>
      <footer className="space-y-2 rounded-xl border border-neutral-200 p-4 dark:border-neutral-800">
        <p className="text-sm">
          {t("Ao aprovar, {name} fica", { name })} <strong>{t("Em Férias")}</strong>{" "}
          {tasks.length === 1 ? t("e os {n} card é reatribuído", { n: 1 }) : t("e os {n} cards são reatribuídos", { n: tasks.length })}{" "}
          {t("aos substitutos escolhidos.")}
        </p>
        {failure && (
          <p role="alert" className={errorTextClass}>
            {failure}
          </p>
        )}
        <div className="flex justify-end gap-2">
          <button type="button" className={dangerButtonClass} disabled={busy} onClick={() => void reject()}>
            {t("Recusar")}
          </button>
          <button type="button" className={primaryButtonClass} disabled={busy} onClick={() => void approve()}>
            {busy ? t("Processando…") : t("Aprovar férias e reorganizar")}
          </button>
        </div>
      </footer>
    </div>
  );
}

function ImpactedCard({ task, chosen, onChoose }: { task: ImpactedTask; chosen: string | undefined; onChoose: (userId: string) => void }) {
  const t = useTranslate();
  const substitute = task.suggestedSubstitutes.find((s) => s.userId === chosen);
  const skill = task.requiredSkill || "—";
  return (
    <li className="space-y-1 rounded-lg border border-neutral-200 p-3 text-sm dark:border-neutral-800" data-testid="impacted-card">
      <p className="flex flex-wrap items-center gap-2">
        <span className="font-medium">{task.title}</span>
        <span className={`rounded px-1.5 text-xs ${task.urgency === "URGENT" ? "bg-red-100 text-red-800" : "bg-neutral-100 dark:bg-neutral-800"}`}>
          {task.urgency === "URGENT" ? t("Urgente") : t("Normal")}
        </span>
        <span className="text-xs text-neutral-500">{t("Entrega {date}", { date: formatDate(task.dueAt) })}</span>
        <span className="text-xs text-neutral-500">{task.status}</span>
      </p>
      {task.suggestedSubstitutes.length === 0 ? (
        <p className={mutedTextClass}>{t("Nenhum substituto sugerido para este card.")}</p>
      ) : (
        <label className="block space-y-1">
          <span className="text-xs text-neutral-500">
            {t("Reatribuir para")} · {t("skill: {skill}", { skill })}
          </span>
          <select className={inputClass} value={chosen ?? ""} onChange={(event) => onChoose(event.target.value)}>
            {task.suggestedSubstitutes.map((s) => (
              <option key={s.userId} value={s.userId}>
                {s.name}
                {hasSkill(task, s) && task.requiredSkill ? t(" — compatível") : ""}
              </option>
            ))}
          </select>
          {substitute && task.requiredSkill && (
            <span className={`block text-xs ${hasSkill(task, substitute) ? "text-emerald-700" : "text-amber-700"}`}>
              {hasSkill(task, substitute) ? t("compatível") : t("{name} não tem a skill {skill} — pode precisar de apoio.", { name: substitute.name, skill })}
            </span>
          )}
        </label>
      )}
    </li>
  );
}
