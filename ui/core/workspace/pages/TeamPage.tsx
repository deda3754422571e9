import { useTranslate } from "../../i18n/LocaleProvider";
import { PageHeader } from "../../ui/PageHeader";
import { memberRoleLabel } from "../labels";
import { useMembers } from "../useMembers";
import { AccessRequestsPanel } from "../access/AccessRequestsPanel";
import { Avatar } from "../../ui/Avatar";
import { cardClass, mutedTextClass } from "../../ui/styles";

/** "/team", for now the access requests and the member list of the active workspace. */
export default function TeamPage() {
  const t = useTranslate();
  const { members, loading } = useMembers();
  return (
    <div className="mx-auto max-w-3xl space-y-4">
      <PageHeader title={t("Membros")} />
      <AccessRequestsPanel />
      <section className={cardClass}>
        {loading ? (
          <p className={mutedTextClass}>{t("Carregando membros…")}</p>
        ) : (
          <ul className="divide-y divide-neutral-200 dark:divide-neutral-800">
            {members.map((member) => (
              <li key={member.id} className="flex items-center gap-3 py-2">
                <Avatar src={member.avatarUrl} initials={member.initials} size={32} />
                <span className="min-w-0 flex-1">
                  <span className="block truncate text-sm font-medium">{member.name}</span>
                  <span className="block truncate text-xs text-neutral-500">{member.email}</span>
                </span>
                <span className="text-xs text-neutral-500">{memberRoleLabel(member.role)}</span>
              </li>
            ))}
          </ul>
        )}
      </section>
    </div>
  );
}
