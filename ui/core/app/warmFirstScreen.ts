import { getToken } from "../session/session";
import { getActiveWorkspaceId } from "../workspace/activeWorkspace";
import { shellApi } from "./shell/shellApi";

/** The first screens of a signed-in user: the board, and the root that leads to it. */
const SIGNED_IN_FIRST_SCREENS = new Set(["/", "/board"]);

/**
 * Starts the shell's pre-warm (tasks, clients, board columns) as the entry runs, on a signed-in
 * first screen with an active workspace, instead of after the first render: the
 * page's own loads then join the requests under way in the response cache.
 * Tells whether it started.
 */
export function warmFirstScreen(pathname: string): boolean {
  if (!SIGNED_IN_FIRST_SCREENS.has(pathname) || !getToken()) return false;
  const workspaceId = getActiveWorkspaceId();
  if (!workspaceId) return false;
  shellApi.prewarm(workspaceId);
  return true;
}
