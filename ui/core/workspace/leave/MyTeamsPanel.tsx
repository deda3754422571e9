import { useEffect, useState } from "react";
import { useTranslate } from "../../i18n/LocaleProvider";
import { workspaceApi } from "../api";
import { getActiveWorkspaceId } from "../activeWorkspace";
import { usableEntries, type ChooserEntry } from "../chooser/chooserModel";
import { workspaceInitials } from "../initials";
import { kindLabel, memberRoleLabel } from "../labels";
import { memberRoleOf } from "../roleView";
import { Avatar } from "../../ui/Avatar";
import { cardClass, mutedTextClass, secondaryButtonClass } from "../../ui/styles";
import { LeaveDialog } from "./LeaveDialog";

/** Settings, "Minhas Equipes": the workspaces the user belongs to, each (but their own) with a way out. */
export function MyTeamsPanel() {
  const t = useTranslate();
  const [entries, setEntries] = useState<ChooserEntry[]>([]);
  const [leaving, setLeaving] = useState<ChooserEntry>();

  useEffect(() => {
    let current = true;
    workspaceApi
      .listWorkspaces()
      .then((list) => current && setEntries(usableEntries(list)))
      .catch(() => undefined);
    return () => {
      current = false;
    };
  }, []);

  function left(entry: ChooserEntry) {
    // Every page of the active workspace must start again without it.
    if (entry.workspace.id === getActiveWorkspaceId()) {
      window.location.assign("/board");
      return;
    }
    setEntries((list) => list.filter((e) => e.workspace.id !== entry.workspace.id));
    setLeaving(undefined);
  }

  return (
    <section className={`${cardClass} space-y-3`}>
      <header className="flex items-baseline justify-between gap-2">
        <h2 className="text-base font-semibold text-neutral-900 dark:text-neutral-50">{t("Minhas Equipes")}</h2>
        <span className="text-xs text-neutral-500">{t("{count} equipe(s)", { count: entries.length })}</span>
      </header>
      <p className={mutedTextClass}>{t("Empresas e marcas das quais você faz parte.")}</p>
      {entries.length === 0 ? (
        <p className={mutedTextClass}>{t("Você ainda não faz parte de nenhuma equipe.")}</p>
      ) : (
        <ul className="divide-y divide-neutral-200 dark:divide-neutral-800">
          {entries.map((entry) => {
            const role = memberRoleOf(entry.via) ?? "MEMBER";
            return (
              <li key={entry.workspace.id} className="flex items-center gap-3 py-2">
                <Avatar src={entry.workspace.themeLogoUrl} initials={workspaceInitials(entry.workspace.name)} size={32} shape="square" />
                <span className="min-w-0 flex-1">
                  <span className="block truncate text-sm font-medium">{entry.workspace.name}</span>
                  <span className="block text-xs text-neutral-500">
                    {kindLabel(entry.workspace.kind)} · {memberRoleLabel(role)}
                  </span>
                </span>
                {role !== "OWNER" && (
                  <button type="button" onClick={() => setLeaving(entry)} className={secondaryButtonClass}>
                    {t("Sair")}
                  </button>
                )}
              </li>
            );
          })}
        </ul>
      )}
      <p className="text-xs text-neutral-500">
        {t("Você sai de um workspace pelo botão")} <strong>{t("Sair")}</strong> {t("ao lado. O dono não pode sair do próprio.")}
      </p>
      {leaving && <LeaveDialog workspace={leaving.workspace} onCancel={() => setLeaving(undefined)} onLeft={() => left(leaving)} />}
    </section>
  );
}
