import { useState } from "react";
import { useNavigate } from "react-router-dom";
import { useTranslate } from "../../i18n/LocaleProvider";
import { getTenantSlug, tenantUrl } from "../../config/tenant";
import { signOutHere } from "../../app/signOut";
import { useStoredUser } from "../../app/useStoredUser";
import { errorText } from "../../http/errorText";
import { workspaceApi } from "../api";
import { setActiveWorkspace, workspaceHome } from "../activeWorkspace";
import { roleViewOfVia } from "../roleView";
import { useSignedInStart } from "../useSignedInStart";
import type { Workspace } from "../types";
import { firstName, startChooser, type ChooserEntry } from "./chooserModel";
import { WorkspaceCard } from "./WorkspaceCard";
import { errorTextClass, mutedTextClass } from "../../ui/styles";
import { CenteredPage } from "../../ui/CenteredPage";

type Load = { state: "loading" } | { state: "failed"; message: string } | { state: "cards"; entries: ChooserEntry[] };

/** "/select-workspace": where a signed-in user picks the workspace to work in. */
export default function SelectWorkspacePage() {
  const t = useTranslate();
  const navigate = useNavigate();
  const user = useStoredUser();
  const [load, setLoad] = useState<Load>({ state: "loading" });

  function choose(workspace: Workspace, via?: readonly string[]) {
    setActiveWorkspace(workspace, roleViewOfVia(via));
    const destination = workspaceHome(workspace);
    // On a workspace sub-domain, the chosen workspace lives on its own sub-domain.
    if (workspace.slug && getTenantSlug() !== undefined) window.location.assign(tenantUrl(workspace.slug, destination));
    else navigate(destination, { replace: true });
  }

  useSignedInStart(() => {
    workspaceApi
      .listWorkspaces()
      .then((entries) => {
        const start = startChooser(entries, getTenantSlug());
        if (start.kind === "onboarding") navigate("/oauth/onboarding", { replace: true });
        else if (start.kind === "choose") choose(start.workspace, entries.find((entry) => entry.workspace?.id === start.workspace.id)?.via);
        else setLoad({ state: "cards", entries: start.entries });
      })
      .catch((error: unknown) => setLoad({ state: "failed", message: errorText(error, t("Não foi possível carregar seus workspaces.")) }));
  });

  const greeting = firstName(user?.name);

  return (
    <CenteredPage
      title={t("Qual workspace você deseja entrar?")}
      lead={
        <>
          {greeting && t("Olá, {firstName}. ", { firstName: greeting })}
          {t("Escolha onde você quer trabalhar agora.")}
        </>
      }
      width="lg"
    >

        {load.state === "loading" && <p className={`text-center ${mutedTextClass}`}>{t("Carregando seus workspaces…")}</p>}
        {load.state === "failed" && (
          <p role="alert" className={`text-center ${errorTextClass}`}>
            {load.message}
          </p>
        )}
        {load.state === "cards" && (
          <ul className="space-y-3">
            {load.entries.map((entry) => (
              <li key={entry.workspace.id}>
                <WorkspaceCard entry={entry} onChoose={() => choose(entry.workspace, entry.via)} />
              </li>
            ))}
          </ul>
        )}

        {load.state !== "loading" && (
          <p className="text-center">
            <button type="button" onClick={signOutHere} className="text-sm font-medium text-violet-600 hover:underline">
              {t("Sair da conta")}
            </button>
          </p>
        )}
    </CenteredPage>
  );
}
