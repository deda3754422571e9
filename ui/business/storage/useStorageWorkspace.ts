import { useEffect, useState } from "react";
import { getToken } from "../../core/session/session";
import { workspaceApi } from "../../core/workspace/api";
import { useActiveWorkspaceId } from "../../core/workspace/useActiveWorkspaceId";

/**
 * The workspace whose storage is shown. With none selected but a session, one
 * is chosen with the workspace bootstrap; `missing` once there is none to be had.
 */
export function useStorageWorkspace(): { workspaceId: string | undefined; missing: boolean } {
  const workspaceId = useActiveWorkspaceId();
  const [bootstrap, setBootstrap] = useState<"idle" | "running" | "done">("idle");

  useEffect(() => {
    if (workspaceId || bootstrap !== "idle" || !getToken()) return;
    let current = true;
    // "running" is set from a microtask so the effect itself never sets state.
    void Promise.resolve()
      .then(() => current && setBootstrap("running"))
      .then(() => workspaceApi.bootstrapWorkspace())
      .catch(() => undefined)
      .finally(() => setBootstrap("done"));
    return () => {
      current = false;
    };
  }, [workspaceId, bootstrap]);

  const missing = !workspaceId && (bootstrap === "done" || (bootstrap === "idle" && !getToken()));
  return { workspaceId, missing };
}
