import { roleViewOfVia } from "../roleView";
import { usableEntries } from "../chooser/chooserModel";
import type { MembershipEntry, RoleView, Workspace } from "../types";

/** The user's workspaces as the shell keeps them for the switcher. */
export interface ShellWorkspaces {
  workspaces: Workspace[];
  /** The user owns at least one workspace (and so may not create another). */
  ownsAny: boolean;
  ownedIds: ReadonlySet<string>;
  /** The user's role view in each workspace, stored when the switcher picks one. */
  roleViews: ReadonlyMap<string, RoleView>;
}

export type ShellChoice =
  | { kind: "noAccess"; slug: string; lists: ShellWorkspaces }
  | {
      kind: "shown";
      workspace: Workspace | undefined;
      /** Store the shown workspace as the active one. */
      store: boolean;
      /** The role view to store; undefined keeps the stored one. */
      roleView: RoleView | undefined;
      lists: ShellWorkspaces;
    };

function owns(entry: MembershipEntry): boolean {
  return (entry.via ?? []).some((text) => text.includes("member:OWNER"));
}

/**
 * Which workspace the shell shows once the user's list is loaded. On a workspace
 * sub-domain it is that workspace, or the no-access screen when the user is not
 * in it. Elsewhere it is the stored one, else the first; when the stored id is
 * missing from the list (never chosen, deleted, or the user was removed) the
 * first one is also stored, so pages never keep asking for a workspace the user
 * cannot open.
 */
export function chooseForShell(entries: readonly MembershipEntry[], tenantSlug: string | undefined, storedId: string | undefined): ShellChoice {
  const usable = usableEntries(entries);
  const lists: ShellWorkspaces = {
    workspaces: usable.map((entry) => entry.workspace),
    ownsAny: usable.some(owns),
    ownedIds: new Set(usable.filter(owns).map((entry) => entry.workspace.id)),
    roleViews: new Map(usable.map((entry) => [entry.workspace.id, roleViewOfVia(entry.via)])),
  };

  if (tenantSlug !== undefined) {
    const wanted = tenantSlug.toLowerCase();
    const match = usable.find((entry) => (entry.workspace.slug ?? "").toLowerCase() === wanted);
    if (!match) return { kind: "noAccess", slug: tenantSlug, lists };
    return { kind: "shown", workspace: match.workspace, store: true, roleView: roleViewOfVia(match.via), lists };
  }

  const entry = usable.find((e) => e.workspace.id === storedId) ?? usable[0];
  if (!entry) return { kind: "shown", workspace: undefined, store: false, roleView: undefined, lists };
  return { kind: "shown", workspace: entry.workspace, store: entry.workspace.id !== storedId, roleView: roleViewOfVia(entry.via), lists };
}
