import { useCallback, useEffect, useRef, useState } from "react";
import type { FeedApi } from "./api";
import { unseenPublications, type FeedPost } from "./model";
import type { FeedClient, InstagramReport } from "./types";

/**
 * The chosen client's Instagram report, when the user has the Instagram
 * feature and the client an account. A failure keeps the previous report.
 * A posted task whose media the report lacks asks once for fresh data.
 */
export function useInstagramReport(api: FeedApi, client: FeedClient | undefined, enabled: boolean, posts: readonly FeedPost[]) {
  const [report, setReport] = useState<{ clientId: string; data: InstagramReport | null } | undefined>(undefined);
  const [loading, setLoading] = useState(false);
  const asked = useRef(new Set<string>());
  const clientId = enabled && client?.igUserId ? client.id : undefined;

  const load = useCallback(
    (force: boolean) => {
      if (!clientId) return Promise.resolve();
      setLoading(true);
      return api
        .instagramReport(clientId, force)
        .then(
          (data) => setReport({ clientId, data }),
          () => undefined,
        )
        .finally(() => setLoading(false));
    },
    [api, clientId],
  );

  useEffect(() => {
    void load(false);
  }, [load]);

  const mine = report && report.clientId === clientId ? report.data : undefined;

  useEffect(() => {
    if (!mine) return;
    const fresh = unseenPublications(posts, mine.media ?? []).filter((id) => !asked.current.has(id));
    if (fresh.length === 0) return;
    for (const id of fresh) asked.current.add(id);
    void load(true);
  }, [mine, posts, load]);

  return { report: clientId ? mine : undefined, loading: clientId !== undefined && loading, refresh: () => load(true) };
}
