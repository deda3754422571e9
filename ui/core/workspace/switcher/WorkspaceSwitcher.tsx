import { useState } from "react";
import { useTranslate } from "../../i18n/LocaleProvider";
import { getTenantSlug, tenantUrl } from "../../config/tenant";
import { clearActiveWorkspace, setActiveWorkspace } from "../activeWorkspace";
import { nameStartInitials } from "../initials";
import type { Workspace } from "../types";
import type { ShellWorkspaces } from "../layout/shellChoice";
import { Avatar } from "../../ui/Avatar";
import { afterDeletion } from "./afterDeletion";
import { DeleteWorkspaceDialog } from "./DeleteWorkspaceDialog";
import { NewWorkspaceForm } from "./NewWorkspaceForm";

interface WorkspaceSwitcherProps {
  lists: ShellWorkspaces;
  shownId: string | undefined;
  onListsChange: (lists: ShellWorkspaces) => void;
  onClose: () => void;
}

/** Loads the page of a workspace anew, so every feature starts over in it. */
function openWorkspace(workspace: Workspace | undefined): void {
  const slug = workspace?.slug ?? "";
  window.location.assign(slug && getTenantSlug() !== undefined ? tenantUrl(slug, "/board") : "/board");
}

/** "Seus workspaces": switch, delete an owned one, or create the account's one workspace. */
export function WorkspaceSwitcher({ lists, shownId, onListsChange, onClose }: WorkspaceSwitcherProps) {
  const t = useTranslate();
  const [deleting, setDeleting] = useState<Workspace>();

  function choose(workspace: Workspace) {
    if (workspace.id === shownId) {
      onClose();
      return;
    }
    setActiveWorkspace(workspace, lists.roleViews.get(workspace.id));
    openWorkspace(workspace);
  }

  function deleted(workspace: Workspace) {
    const remaining = lists.workspaces.filter((w) => w.id !== workspace.id);
    const next = afterDeletion(workspace, shownId, getTenantSlug(), remaining);
    if (next.kind === "reload") {
      // The deleted workspace must not stay stored as the active one.
      if (next.next) setActiveWorkspace(next.next, lists.roleViews.get(next.next.id));
      else clearActiveWorkspace();
      openWorkspace(next.next);
      return;
    }
    const ownedIds = new Set(lists.ownedIds);
    ownedIds.delete(workspace.id);
    onListsChange({ ...lists, workspaces: remaining, ownedIds, ownsAny: ownedIds.size > 0 });
    setDeleting(undefined);
  }

  return (
    <div className="w-80 space-y-3 rounded-xl border border-neutral-200 bg-white p-3 shadow-lg dark:border-neutral-800 dark:bg-neutral-900">
      <p className="text-xs font-semibold uppercase text-neutral-500">{t("Seus workspaces")}</p>
      {lists.workspaces.length === 0 ? (
        <p className="text-sm text-neutral-500">{t("Nenhum workspace.")}</p>
      ) : (
        <ul className="space-y-1">
          {lists.workspaces.map((workspace) => {
            const owned = lists.ownedIds.has(workspace.id);
            return (
              <li key={workspace.id} className="flex items-center gap-2">
                <button type="button" onClick={() => choose(workspace)} className="flex min-w-0 flex-1 items-center gap-2 rounded-md p-1.5 text-left hover:bg-neutral-100 dark:hover:bg-neutral-800">
                  <Avatar src={workspace.themeLogoUrl} initials={nameStartInitials(workspace.name)} size={28} shape="square" />
                  <span className="min-w-0 flex-1 truncate text-sm">{workspace.name}</span>
                  <span className="text-xs text-neutral-500">{owned ? t("Dono") : t("Membro")}</span>
                  {workspace.id === shownId && <span aria-hidden="true">✓</span>}
                </button>
                {owned && (
                  <button
                    type="button"
                    title={t("Excluir {name}", { name: workspace.name })}
                    aria-label={t("Excluir {name}", { name: workspace.name })}
                    onClick={() => setDeleting(workspace)}
                    className="rounded px-1.5 py-1 text-xs text-red-600 hover:bg-red-50 dark:hover:bg-red-950"
                  >
                    {t("Excluir")}
                  </button>
                )}
              </li>
            );
          })}
        </ul>
      )}
      <div className="border-t border-neutral-200 pt-3 dark:border-neutral-800">
        {lists.ownsAny ? (
          <p className="text-xs text-neutral-500">{t("Cada conta cria 1 workspace. Para entrar em outros, peça um convite ao dono.")}</p>
        ) : (
          <NewWorkspaceForm />
        )}
      </div>
      {deleting && <DeleteWorkspaceDialog workspace={deleting} onCancel={() => setDeleting(undefined)} onDeleted={() => deleted(deleting)} />}
    </div>
  );
}
