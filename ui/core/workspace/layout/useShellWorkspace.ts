import { useEffect, useState } from "react";
import { WORKSPACE_EVENT } from "../../constants";
import { getTenantSlug } from "../../config/tenant";
import { getToken } from "../../session/session";
import { readKey } from "../../storage";
import { STORAGE_KEYS } from "../../constants";
import { workspaceApi } from "../api";
import { getActiveWorkspace, setActiveWorkspace } from "../activeWorkspace";
import { storeRoleView } from "../roleView";
import type { Workspace } from "../types";
import { chooseForShell, type ShellWorkspaces } from "./shellChoice";

export interface ShellWorkspaceState {
  shown: Workspace | undefined;
  lists: ShellWorkspaces;
  /** The sub-domain's slug when the user is not in its workspace. */
  noAccessSlug: string | undefined;
  setLists: (lists: ShellWorkspaces) => void;
}

const NO_WORKSPACES: ShellWorkspaces = { workspaces: [], ownsAny: false, ownedIds: new Set(), roleViews: new Map() };

/**
 * Settles the workspace the shell shows when the protected layout opens: the
 * stored one at once, then the user's list decides (and the role view with it).
 * A list that fails to load leaves everything as stored.
 */
export function useShellWorkspace(): ShellWorkspaceState {
  const [shown, setShown] = useState<Workspace | undefined>(() => (getTenantSlug() === undefined ? getActiveWorkspace() : undefined));
  const [lists, setLists] = useState<ShellWorkspaces>(NO_WORKSPACES);
  const [noAccessSlug, setNoAccessSlug] = useState<string>();

  useEffect(() => {
    const tenantSlug = getTenantSlug();
    if (!getToken()) {
      if (tenantSlug !== undefined) window.location.assign("/login");
      return;
    }
    let current = true;
    workspaceApi
      .listWorkspaces()
      .then((entries) => {
        if (!current) return;
        const choice = chooseForShell(entries, tenantSlug, readKey(STORAGE_KEYS.workspace) || undefined);
        setLists(choice.lists);
        if (choice.kind === "noAccess") {
          setNoAccessSlug(choice.slug);
          return;
        }
        if (choice.workspace && choice.store) setActiveWorkspace(choice.workspace, choice.roleView);
        else if (choice.roleView) storeRoleView(choice.roleView);
        setShown(choice.workspace);
      })
      .catch(() => undefined);
    return () => {
      current = false;
    };
  }, []);

  useEffect(() => {
    // A renamed or re-branded workspace is announced; another workspace's record never replaces the shown one.
    const onWorkspace = (event: Event) => {
      const workspace = (event as CustomEvent<Workspace | null>).detail;
      if (!workspace) return;
      setShown((before) => (!before || before.id === workspace?.id ? workspace : before));
    };
    window.addEventListener(WORKSPACE_EVENT, onWorkspace);
    return () => window.removeEventListener(WORKSPACE_EVENT, onWorkspace);
  }, []);

  return { shown, lists, noAccessSlug, setLists };
}
