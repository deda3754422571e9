import { useState } from "react";
import { useTranslate } from "../../i18n/LocaleProvider";
import { workspaceApi } from "../api";
import { useActiveWorkspaceId } from "../useActiveWorkspaceId";
import { memberRoleLabel } from "../labels";
import { ownerFirst } from "../members";
import { useMembers } from "../useMembers";
import type { Member } from "../types";
import { Avatar } from "../../ui/Avatar";
import { cardClass, mutedTextClass } from "../../ui/styles";

/** Settings, team tab: everyone in the workspace, and who may open disputes in the company's name. */
export function MembersPanel() {
  const t = useTranslate();
  const workspaceId = useActiveWorkspaceId();
  const { members, loading } = useMembers(workspaceId);
  // The switches answer at once; a refused save puts the old value back.
  const [shown, setShown] = useState<Record<string, boolean>>({});
  const { owner, others } = ownerFirst(members);

  async function toggle(member: Member) {
    if (!workspaceId) return;
    const before = shown[member.id] ?? member.canConfirmDisputes;
    setShown((values) => ({ ...values, [member.id]: !before }));
    try {
      await workspaceApi.updateMember(workspaceId, member.id, { canConfirmDisputes: !before });
    } catch {
      setShown((values) => ({ ...values, [member.id]: before }));
    }
  }

  return (
    <section className={`${cardClass} space-y-3`}>
      <header className="flex items-baseline justify-between gap-2">
        <h2 className="text-base font-semibold text-neutral-900 dark:text-neutral-50">{t("Equipe")}</h2>
        <span className="text-xs text-neutral-500">{t("{count} no total", { count: members.length })}</span>
      </header>
      <p className={mutedTextClass}>
        {t("Mesma lista da tela")} <strong>{t("Equipe")}</strong>
        {". "}
        {t("Convide por link e defina quem pode abrir disputas em nome da empresa.")}
      </p>
      {loading ? (
        <p className={mutedTextClass}>{t("Carregando membros…")}</p>
      ) : (
        <ul className="divide-y divide-neutral-200 dark:divide-neutral-800">
          {owner && (
            <li className="flex items-center gap-3 py-2">
              <Avatar src={owner.avatarUrl} initials={owner.initials} size={32} />
              <span className="min-w-0 flex-1 truncate text-sm font-medium">{owner.name}</span>
              <span className="text-xs text-neutral-500">{t("Dono — sempre")}</span>
            </li>
          )}
          {others.map((member) => {
            const allowed = shown[member.id] ?? member.canConfirmDisputes;
            return (
              <li key={member.id} className="flex items-center gap-3 py-2">
                <Avatar src={member.avatarUrl} initials={member.initials} size={32} />
                <span className="min-w-0 flex-1">
                  <span className="block truncate text-sm font-medium">{member.name}</span>
                  <span className="block text-xs text-neutral-500">
                    {memberRoleLabel(member.role)}
                    {member.source === "assignment" && (
                      <>
                        {" · "}
                        {t("delegado")}
                      </>
                    )}
                  </span>
                </span>
                <label className="flex items-center gap-2 text-xs text-neutral-600 dark:text-neutral-300">
                  <span className="hidden sm:inline">{t("Pode abrir disputa em nome da empresa")}</span>
                  <span className="sm:hidden">{t("Disputa")}</span>
                  <input
                    type="checkbox"
                    role="switch"
                    checked={allowed}
                    aria-label={t("Permitir que {name} abra disputa", { name: member.name })}
                    onChange={() => void toggle(member)}
                    className="h-4 w-4 accent-violet-600"
                  />
                </label>
              </li>
            );
          })}
          {others.length === 0 && <li className={`py-2 ${mutedTextClass}`}>{t("Nenhum outro membro ainda. Convide pelo link acima.")}</li>}
        </ul>
      )}
      <p className="text-xs text-neutral-500">{t("Quem pode abrir disputa compromete o cartão da empresa — habilite com cuidado.")}</p>
    </section>
  );
}
