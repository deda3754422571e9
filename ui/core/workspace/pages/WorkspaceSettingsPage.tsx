import { useTranslate } from "../../i18n/LocaleProvider";
import { NotificationPreferences } from "../../inbox/NotificationPreferences";
import { useRoleView } from "../useRoleView";
import { InvitePanel } from "../invites/InvitePanel";
import { MembersPanel } from "../members/MembersPanel";
import { MyTeamsPanel } from "../leave/MyTeamsPanel";
import { ColumnSettings } from "../../../work/tasks/columns/ColumnSettings";

/**
 * "/settings", for now with the notification preferences and the workspace
 * tabs only: owners see "Equipe" (invites and members), everyone else "Minhas Equipes".
 */
export default function WorkspaceSettingsPage() {
  const t = useTranslate();
  const roleView = useRoleView();
  return (
    <main className="mx-auto max-w-3xl space-y-4 p-6">
      <h1 className="text-xl font-semibold text-neutral-900 dark:text-neutral-50">{t("Configurações")}</h1>
      <NotificationPreferences />
      {roleView === "OWNER" ? (
        <>
          <InvitePanel />
          <MembersPanel />
          <ColumnSettings />
        </>
      ) : (
        <MyTeamsPanel />
      )}
    </main>
  );
}
