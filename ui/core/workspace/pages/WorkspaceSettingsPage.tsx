import { useTranslate } from "../../i18n/LocaleProvider";
import { NotificationPreferences } from "../../inbox/NotificationPreferences";
import { PageHeader } from "../../ui/PageHeader";
import { useRoleView } from "../useRoleView";
import { InvitePanel } from "../invites/InvitePanel";
import { MembersPanel } from "../members/MembersPanel";
import { MyTeamsPanel } from "../leave/MyTeamsPanel";
import { ColumnSettings } from "../../../work/tasks/columns/ColumnSettings";
import { ServiceCatalogue } from "../../../work/capacity/ServiceCatalogue";

/**
 * "/settings", for now with the notification preferences and the workspace
 * tabs only: owners see "Equipe" (invites and members), everyone else "Minhas Equipes".
 */
export default function WorkspaceSettingsPage() {
  const t = useTranslate();
  const roleView = useRoleView();
  return (
    <div className="mx-auto max-w-3xl space-y-4">
      <PageHeader title={t("Configurações")} />
      <NotificationPreferences />
      {roleView === "OWNER" ? (
        <>
          <InvitePanel />
          <MembersPanel />
          <ServiceCatalogue />
          <ColumnSettings />
        </>
      ) : (
        <MyTeamsPanel />
      )}
    </div>
  );
}
