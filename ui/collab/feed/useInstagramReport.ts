import { useCallback, useEffect, useRef, useState } from "react";
import type { FeedApi } from "./api";
import { unseenPublications, type FeedPost } from "./model";
import type { FeedClient, InstagramReport } from "./types";

type Settled = { clientId: string; data: InstagramReport | null } | { clientId: string; failed: true };

/**
 * The chosen client's Instagram report, when the user has the Instagram
 * feature and the client an account. A failure keeps the previous report.
 * A posted task whose media the report lacks asks once for fresh data.
 */
export function useInstagramReport(api: FeedApi, client: FeedClient | undefined, enabled: boolean, posts: readonly FeedPost[]) {
  const [settled, setSettled] = useState<Settled | undefined>(undefined);
  const asked = useRef(new Set<string>());
  const clientId = enabled && client?.igUserId ? client.id : undefined;

  const load = useCallback(
    (force: boolean): Promise<void> => {
      if (!clientId) return Promise.resolve();
      return api.instagramReport(clientId, force).then(
        (data) => setSettled({ clientId, data }),
        // A failed refresh keeps the report already shown.
        () => setSettled((current) => (current?.clientId === clientId && "data" in current ? current : { clientId, failed: true })),
      );
    },
    [api, clientId],
  );

  useEffect(() => {
    void load(false);
  }, [load]);

  const mine = settled?.clientId === clientId && settled && "data" in settled ? settled.data : undefined;

  useEffect(() => {
    if (!mine) return;
    const fresh = unseenPublications(posts, mine.media ?? []).filter((id) => !asked.current.has(id));
    if (fresh.length === 0) return;
    for (const id of fresh) asked.current.add(id);
    void load(true);
  }, [mine, posts, load]);

  return {
    report: clientId ? mine : undefined,
    /** True until the first answer (or failure) for this client. */
    loading: clientId !== undefined && settled?.clientId !== clientId,
    refresh: () => load(true),
  };
}
