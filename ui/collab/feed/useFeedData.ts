import { useCallback, useEffect, useRef, useState } from "react";
import { tasksApi, toBoardTask, type BoardTask } from "../../work/tasks";
import type { FeedApi } from "./api";
import type { FeedClient } from "./types";

export const FEED_RELOAD_MS = 10_000;

/**
 * Clients and tasks of the workspace, reloaded every 10 s while the page is
 * visible and on focus or visibility change (tasks then skip the cache).
 * Failed loads keep what was there.
 */
export function useFeedData(api: FeedApi, workspaceId: string | undefined, tasks: Pick<typeof tasksApi, "listTasks"> = tasksApi) {
  const [clients, setClients] = useState<FeedClient[] | undefined>(undefined);
  const [posts, setPosts] = useState<BoardTask[]>([]);
  const [refreshing, setRefreshing] = useState(false);
  const current = useRef(workspaceId);
  current.current = workspaceId;

  const load = useCallback(
    async (force: boolean) => {
      if (!workspaceId) return;
      await Promise.all([
        api.listClients(workspaceId, force).then(
          (list) => current.current === workspaceId && setClients(list),
          () => undefined,
        ),
        tasks.listTasks(workspaceId, force).then(
          (records) => current.current === workspaceId && setPosts(records.map(toBoardTask)),
          () => undefined,
        ),
      ]);
    },
    [api, tasks, workspaceId],
  );

  useEffect(() => {
    setClients(undefined);
    setPosts([]);
    void load(false);
    const reload = () => {
      if (document.visibilityState === "visible") void load(true);
    };
    const timer = setInterval(reload, FEED_RELOAD_MS);
    window.addEventListener("focus", reload);
    document.addEventListener("visibilitychange", reload);
    return () => {
      clearInterval(timer);
      window.removeEventListener("focus", reload);
      document.removeEventListener("visibilitychange", reload);
    };
  }, [load]);

  const refresh = useCallback(async () => {
    setRefreshing(true);
    try {
      await load(true);
    } finally {
      setRefreshing(false);
    }
  }, [load]);

  return { clients, posts, refreshing, refresh };
}
