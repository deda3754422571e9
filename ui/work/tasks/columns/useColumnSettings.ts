import { useCallback, useEffect, useRef, useState } from "react";
import { useCached } from "../../../core/http/useCached";
import type { BoardColumnsAnswer, ColumnsApi } from "../api";

export type SaveState = { kind: "idle" } | { kind: "saving" } | { kind: "saved" } | { kind: "failed"; error: unknown };

/** How long "Salvo ✓" stays. */
export const SAVED_NOTICE_MS = 1800;

/**
 * The workspace's columns and roles with one save at a time: the answer of a
 * save replaces both; a failed save reloads them from the server.
 */
export function useColumnSettings(api: ColumnsApi, workspaceId: string | undefined) {
  // Always the server's list, never a cached one; the key only names what is loaded.
  const view = useCached(workspaceId, () => api.getBoardColumns(workspaceId!, true));
  const { reload } = view;
  const [answer, setAnswer] = useState<{ workspaceId: string; value: BoardColumnsAnswer }>();
  const [state, setState] = useState<SaveState>({ kind: "idle" });
  const timer = useRef<ReturnType<typeof setTimeout>>(undefined);

  useEffect(() => () => clearTimeout(timer.current), []);

  // A fresh load (after a failure, or another workspace) wins over an older save's answer.
  // eslint-disable-next-line react-hooks/set-state-in-effect -- a new load replaces the last save's answer
  useEffect(() => setAnswer(undefined), [view.data]);

  const save = useCallback(
    async (send: (workspaceId: string) => Promise<BoardColumnsAnswer>): Promise<boolean> => {
      if (!workspaceId) return false;
      clearTimeout(timer.current);
      setState({ kind: "saving" });
      try {
        const value = await send(workspaceId);
        setAnswer({ workspaceId, value });
        setState({ kind: "saved" });
        timer.current = setTimeout(() => setState({ kind: "idle" }), SAVED_NOTICE_MS);
        return true;
      } catch (error) {
        setState({ kind: "failed", error });
        reload();
        return false;
      }
    },
    [workspaceId, reload],
  );

  const current = answer && answer.workspaceId === workspaceId ? answer.value : view.data;
  return { current, loading: view.loading, loadError: view.error, state, save };
}
