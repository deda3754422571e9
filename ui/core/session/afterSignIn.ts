import type { User } from "./types";
import type { Workspace } from "../workspace/types";
import { workspaceHome } from "../workspace/activeWorkspace";

/** Where the page goes next: a full page load, or a move inside the web UI. */
export type Destination = { load: string } | { go: string };

export interface AfterSignInDeps {
  storedUser: () => User | undefined;
  takePendingInvite: () => string | undefined;
  acceptInvite: (token: string) => Promise<string | undefined>;
  setActiveWorkspaceId: (id: string) => void;
  takeOAuthReturn: () => string | undefined;
  tenantSlug: () => string | undefined;
  bootstrapWorkspace: () => Promise<Workspace | undefined>;
}

/** Decides where a freshly signed-in user goes, accepting a pending workspace invite on the way. */
export async function afterSignIn(deps: AfterSignInDeps): Promise<Destination> {
  if (deps.storedUser()?.platformRole === "ACCOUNTANT") return { load: "/contador" };

  let acceptedInvite = false;
  const invite = deps.takePendingInvite();
  if (invite) {
    try {
      const workspaceId = await deps.acceptInvite(invite);
      if (workspaceId) {
        deps.setActiveWorkspaceId(workspaceId);
        acceptedInvite = true;
      }
    } catch {
      // The user still signs in; the invite can be opened again.
    }
  }

  const oauthReturn = deps.takeOAuthReturn();
  if (oauthReturn) return { load: oauthReturn };

  if (acceptedInvite || deps.tenantSlug() !== undefined) {
    const workspace = await deps.bootstrapWorkspace();
    return { go: workspace ? workspaceHome(workspace) : "/oauth/onboarding" };
  }
  return { go: "/select-workspace" };
}
