import { useTranslate } from "../../i18n/LocaleProvider";
import { PageHeader } from "../../ui/PageHeader";
import { useRoleView } from "../useRoleView";
import { InvitePanel } from "../invites/InvitePanel";
import { MembersPanel } from "../members/MembersPanel";
import { MyTeamsPanel } from "../leave/MyTeamsPanel";

/**
 * "/settings", for now with its workspace tabs only: owners see "Equipe"
 * (invites and members), everyone else "Minhas Equipes".
 */
export default function WorkspaceSettingsPage() {
  const t = useTranslate();
  const roleView = useRoleView();
  return (
    <div className="mx-auto max-w-3xl space-y-4">
      <PageHeader title={t("Configurações")} />
      {roleView === "OWNER" ? (
        <>
          <InvitePanel />
          <MembersPanel />
        </>
      ) : (
        <MyTeamsPanel />
      )}
    </div>
  );
}
