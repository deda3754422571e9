import { useId, useState } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { inputClass } from "../../../core/ui/styles";
import { LockIcon } from "../../../core/workspace/components/LockIcon";
import { boardLabel, isApprovedLike, isTaskStatus } from "../../tasks";
import { useDetail } from "../context";
import { blockerChange } from "./changes";
import { Block } from "./DetailsTab";
import { blockerCandidates } from "./summary";

/** "Dependências": the cards this one waits for, and a search to add one. */
export function Dependencies() {
  const t = useTranslate();
  const { task, allTasks, canEdit, update } = useDetail();
  const [searching, setSearching] = useState(false);
  const [query, setQuery] = useState("");
  const searchId = useId();
  const blockers = task.blockedBy.flatMap((id) => allTasks.find((other) => other.id === id) ?? []);
  const candidates = searching ? blockerCandidates(task, allTasks, query) : [];
  const change = (blocker: (typeof allTasks)[number], add: boolean) => {
    const made = blockerChange(task.blockedBy, blocker, add, t);
    update(made.fields, made.log);
  };

  return (
    <Block title={t("Dependências")}>
      {blockers.length === 0 ? (
        <p className="text-sm text-neutral-600 dark:text-neutral-400">{t("Sem dependências. Este card pode avançar livremente.")}</p>
      ) : (
        <ul className="space-y-1.5" data-testid="blockers">
          {blockers.map((blocker) => {
            const done = isApprovedLike(blocker.status);
            return (
              <li key={blocker.id} className="flex items-center gap-2 rounded-md border border-neutral-200 px-2 py-1.5 text-sm dark:border-neutral-800">
                <LockIcon className={`h-4 w-4 shrink-0 ${done ? "text-emerald-600" : "text-amber-600"}`} />
                <span className="min-w-0 flex-1 truncate">{blocker.title}</span>
                <span className="text-xs text-neutral-600 dark:text-neutral-400">{isTaskStatus(blocker.status) ? boardLabel(blocker.status, t) : blocker.status}</span>
                {canEdit && (
                  <button type="button" onClick={() => change(blocker, false)} className="rounded px-1.5 text-xs text-red-700 hover:bg-red-50 dark:text-red-300 dark:hover:bg-red-950">
                    {t("Remover bloqueio")}
                  </button>
                )}
              </li>
            );
          })}
        </ul>
      )}
      {canEdit &&
        (searching ? (
          <div className="space-y-2">
            <div className="flex gap-2">
              <label htmlFor={searchId} className="sr-only">
                {t("Buscar card por nome ou cliente…")}
              </label>
              <input id={searchId} autoFocus className={inputClass} placeholder={t("Buscar card por nome ou cliente…")} value={query} onChange={(event) => setQuery(event.target.value)} />
              <button
                type="button"
                onClick={() => {
                  setSearching(false);
                  setQuery("");
                }}
                className="rounded-md border border-neutral-300 px-2 text-sm dark:border-neutral-700"
              >
                {t("Cancelar")}
              </button>
            </div>
            {candidates.length === 0 ? (
              <p className="text-sm text-neutral-500">{t("Nenhum card disponível para bloquear.")}</p>
            ) : (
              <ul className="max-h-56 space-y-1 overflow-y-auto" data-testid="blocker-candidates">
                {candidates.map((other) => (
                  <li key={other.id}>
                    <button
                      type="button"
                      onClick={() => {
                        change(other, true);
                        setSearching(false);
                        setQuery("");
                      }}
                      className="flex w-full items-center gap-2 rounded px-2 py-1 text-left text-sm hover:bg-neutral-100 dark:hover:bg-neutral-800"
                    >
                      <span className="flex-1 truncate">{other.title}</span>
                      <span className="text-xs text-neutral-500">{other.clients.join(", ")}</span>
                    </button>
                  </li>
                ))}
              </ul>
            )}
          </div>
        ) : (
          <button type="button" onClick={() => setSearching(true)} className="rounded-md border border-dashed border-neutral-300 px-2 py-1 text-sm dark:border-neutral-700">
            {t("Adicionar dependência")}
          </button>
        ))}
    </Block>
  );
}
