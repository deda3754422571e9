import { useEffect, useState } from "react";
import { CACHE } from "../../core/http/cacheKeys";
import { useCached } from "../../core/http/useCached";
import { listClients as loadClients, type ClientRecord } from "../board/api";
import { tasksApi, type BoardColumnRecord, type TextLookup } from "../tasks";
import { fallbackColumns } from "./opening";

/** The operations the dialog itself calls; a test passes its own. */
export interface DetailApi {
  getTaskArt: typeof tasksApi.getTaskArt;
  listTaskComments: typeof tasksApi.listTaskComments;
  listTaskVersions: typeof tasksApi.listTaskVersions;
  restoreTaskVersion: typeof tasksApi.restoreTaskVersion;
  getBoardColumns: typeof tasksApi.getBoardColumns;
  listClients: typeof loadClients;
}

export const DETAIL_API: DetailApi = {
  getTaskArt: tasksApi.getTaskArt,
  listTaskComments: tasksApi.listTaskComments,
  listTaskVersions: tasksApi.listTaskVersions,
  restoreTaskVersion: tasksApi.restoreTaskVersion,
  getBoardColumns: tasksApi.getBoardColumns,
  listClients: loadClients,
};

const NO_CLIENTS: ClientRecord[] = [];

/** The workspace's clients and board columns, loaded once per workspace; failures keep none and the standard columns. */
export function useWorkspaceLists(workspaceId: string | undefined, api: DetailApi, t: TextLookup): { clients: readonly ClientRecord[]; columns: readonly BoardColumnRecord[] } {
  const clients = useCached(workspaceId ? CACHE.clients.key(workspaceId) : undefined, () => api.listClients(workspaceId!)).data ?? NO_CLIENTS;
  const [loaded, setLoaded] = useState<{ workspaceId: string; columns: BoardColumnRecord[] }>();
  const [fallback] = useState(() => fallbackColumns(t));
  useEffect(() => {
    if (!workspaceId) return;
    let live = true;
    api.getBoardColumns(workspaceId).then(
      (answer) => live && answer.columns.length > 0 && setLoaded({ workspaceId, columns: answer.columns }),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [api, workspaceId]);
  return { clients, columns: loaded && loaded.workspaceId === workspaceId ? loaded.columns : fallback };
}
