import { useSyncExternalStore } from "react";
import { WORKSPACE_EVENT } from "../constants";
import { getActiveWorkspaceId } from "./activeWorkspace";

function subscribe(onChange: () => void): () => void {
  window.addEventListener(WORKSPACE_EVENT, onChange);
  return () => window.removeEventListener(WORKSPACE_EVENT, onChange);
}

/**
 * The active workspace id, followed as it is set. The shell may settle the
 * active workspace after a page has opened (first visit, a workspace that went
 * away), and the page must then follow.
 */
export function useActiveWorkspaceId(): string | undefined {
  return useSyncExternalStore(subscribe, getActiveWorkspaceId, () => undefined);
}
