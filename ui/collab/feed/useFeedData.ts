import { useCallback, useEffect, useRef, useState } from "react";
import { tasksApi, toBoardTask, type BoardTask } from "../../work/tasks";
import type { FeedApi } from "./api";
import type { FeedClient } from "./types";

export const FEED_RELOAD_MS = 10_000;

interface Loaded {
  workspaceId: string | undefined;
  clients: FeedClient[] | undefined;
  posts: BoardTask[];
  /** When the posts arrived: the clock the 48-hour rule reads. */
  loadedAt: number;
}

const NOTHING: Loaded = { workspaceId: undefined, clients: undefined, posts: [], loadedAt: 0 };

/**
 * Clients and tasks of the workspace, reloaded every 10 s while the page is
 * visible and on focus or visibility change (tasks then skip the cache).
 * Failed loads keep what was there.
 */
export function useFeedData(api: FeedApi, workspaceId: string | undefined, tasks: Pick<typeof tasksApi, "listTasks"> = tasksApi) {
  const [loaded, setLoaded] = useState<Loaded>(NOTHING);
  const [refreshing, setRefreshing] = useState(false);
  const loadNow = useRef<(force: boolean) => Promise<void>>(async () => undefined);

  useEffect(() => {
    if (!workspaceId) return;
    let live = true;
    // An answer for another workspace never mixes with this one's.
    const mine = (current: Loaded): Loaded => (current.workspaceId === workspaceId ? current : { ...NOTHING, workspaceId });
    const load = async (force: boolean) => {
      await Promise.all([
        api.listClients(workspaceId, force).then(
          (clients) => live && setLoaded((current) => ({ ...mine(current), clients })),
          () => undefined,
        ),
        tasks.listTasks(workspaceId, force).then(
          (records) => live && setLoaded((current) => ({ ...mine(current), posts: records.map(toBoardTask), loadedAt: Date.now() })),
          () => undefined,
        ),
      ]);
    };
    loadNow.current = load;
    void load(false);
    const reload = () => {
      if (document.visibilityState === "visible") void load(true);
    };
    const timer = setInterval(reload, FEED_RELOAD_MS);
    window.addEventListener("focus", reload);
    document.addEventListener("visibilitychange", reload);
    return () => {
      live = false;
      clearInterval(timer);
      window.removeEventListener("focus", reload);
      document.removeEventListener("visibilitychange", reload);
    };
  }, [api, tasks, workspaceId]);

  const refresh = useCallback(async () => {
    setRefreshing(true);
    try {
      await loadNow.current(true);
    } finally {
      setRefreshing(false);
    }
  }, []);

  const shown = loaded.workspaceId === workspaceId ? loaded : NOTHING;
  return { clients: shown.clients, posts: shown.posts, loadedAt: shown.loadedAt, refreshing, refresh };
}
