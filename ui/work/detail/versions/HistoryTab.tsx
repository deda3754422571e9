import { useCallback, useEffect, useState } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { boardLabel, isTaskStatus, toBoardTask, type BoardTask, type TaskVersion } from "../../tasks";
import { useDetail } from "../context";
import { fullMoment, shortMoment, type HistoryEntry } from "../history";
import type { DetailApi } from "../useDetailData";

interface HistoryTabProps {
  entries: readonly HistoryEntry[];
  api: Pick<DetailApi, "listTaskVersions" | "restoreTaskVersion">;
  /** The card as a restore left it. */
  onRestored: (task: BoardTask) => void;
}

/** "Histórico": this device's log of changes, then the versions the server keeps. */
export function HistoryTab({ entries, api, onRestored }: HistoryTabProps) {
  const t = useTranslate();
  return (
    <div className="space-y-6">
      <section className="space-y-2">
        <h3 className="text-sm font-semibold">{t("Histórico de alterações")}</h3>
        {entries.length === 0 ? (
          <p className="text-sm text-neutral-500">{t("Nenhuma alteração registrada ainda.")}</p>
        ) : (
          <ol className="space-y-1.5" data-testid="history-log">
            {[...entries].reverse().map((entry) => (
              <li key={entry.id} className="rounded-md border border-neutral-200 px-3 py-2 text-sm dark:border-neutral-800">
                <p>{entry.action}</p>
                <p className="text-xs text-neutral-500">
                  {entry.actor} · {shortMoment(entry.at)}
                </p>
              </li>
            ))}
          </ol>
        )}
      </section>
      <Versions api={api} onRestored={onRestored} />
    </div>
  );
}

function Versions({ api, onRestored }: Pick<HistoryTabProps, "api" | "onRestored">) {
  const t = useTranslate();
  const { task, canEdit } = useDetail();
  const taskId = task.id;
  const [versions, setVersions] = useState<TaskVersion[]>();
  const [round, setRound] = useState(0);
  const [confirming, setConfirming] = useState<string>();
  const [restoring, setRestoring] = useState<string>();

  useEffect(() => {
    let live = true;
    api.listTaskVersions(taskId).then(
      (list) => live && setVersions(list),
      () => live && setVersions((now) => now ?? []),
    );
    return () => {
      live = false;
    };
  }, [api, taskId, round]);

  const restore = useCallback(
    (versionId: string) => {
      setConfirming(undefined);
      setRestoring(versionId);
      api.restoreTaskVersion(taskId, versionId).then(
        (record) => {
          setRestoring(undefined);
          onRestored(toBoardTask(record));
          setRound((n) => n + 1);
        },
        // A failed restore changes nothing and says nothing.
        () => setRestoring(undefined),
      );
    },
    [api, taskId, onRestored],
  );

  return (
    <section className="space-y-2" data-testid="versions">
      <h3 className="text-sm font-semibold">
        {t("Versões salvas")} {versions && <span className="font-normal text-neutral-500">({versions.length})</span>}
      </h3>
      <p className="text-xs text-neutral-500">{t("Cada edição guarda uma cópia do card (título, status e detalhes). Restaure para voltar a um estado anterior.")}</p>
      {versions === undefined ? (
        <p className="text-sm text-neutral-500">{t("Carregando versões…")}</p>
      ) : versions.length === 0 ? (
        <p className="text-sm text-neutral-500">{t("Nenhuma versão salva ainda.")}</p>
      ) : (
        <ul className="space-y-1.5">
          {versions.map((version) => (
            <li key={version.id} className="flex flex-wrap items-center gap-2 rounded-md border border-neutral-200 px-3 py-2 text-sm dark:border-neutral-800" data-testid="version" data-version={version.number}>
              <span className="font-mono text-xs font-semibold">v{version.number}</span>
              <span className="min-w-0 flex-1 truncate">{version.title || t("(sem título)")}</span>
              <span className="rounded bg-neutral-100 px-1.5 text-xs dark:bg-neutral-800">{isTaskStatus(version.status) ? boardLabel(version.status, t) : version.status}</span>
              <span className="w-full text-xs text-neutral-500">
                {version.authorName} · {fullMoment(version.createdAt)}
              </span>
              {canEdit &&
                (restoring === version.id ? (
                  <span className="text-xs text-neutral-500">{t("Restaurando…")}</span>
                ) : confirming === version.id ? (
                  <span className="flex gap-2">
                    <button type="button" className="rounded-md bg-violet-600 px-2 py-1 text-xs font-semibold text-white" onClick={() => restore(version.id)}>
                      {t("Confirmar")}
                    </button>
                    <button type="button" className="rounded-md border border-neutral-300 px-2 py-1 text-xs dark:border-neutral-700" onClick={() => setConfirming(undefined)}>
                      {t("Cancelar")}
                    </button>
                  </span>
                ) : (
                  <button
                    type="button"
                    disabled={restoring !== undefined}
                    className="rounded-md border border-neutral-300 px-2 py-1 text-xs disabled:opacity-50 dark:border-neutral-700"
                    onClick={() => setConfirming(version.id)}
                  >
                    {t("Restaurar")}
                  </button>
                ))}
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
