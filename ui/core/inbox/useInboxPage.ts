import { useCallback, useEffect, useMemo, useState } from "react";
import { errorText } from "../http/errorText";
import { translate } from "../i18n/translate";
import type { InboxApi } from "./api";
import type { Workspace } from "../workspace/types";
import { isUnseen, type FilterKey } from "./model";
import type { InboxItem } from "./types";

/** What the page needs from outside; the app passes the real API, tests a fake. */
export interface InboxPageDeps {
  api: Pick<InboxApi, "list" | "read" | "readAll" | "archive" | "respondInvite">;
  listWorkspaces(): Promise<Workspace[]>;
  now(): Date;
}

/**
 * The inbox page's state: the loaded list, the "new" set (only grows while the
 * page is open, except when the user marks items read), the selection and
 * every operation, each failure shown in the banner.
 */
export function useInboxPage({ api, listWorkspaces, now }: InboxPageDeps) {
  const [chip, setChip] = useState<FilterKey>("all");
  const archived = chip === "archived";
  const [items, setItems] = useState<InboxItem[]>([]);
  const [loading, setLoading] = useState(true);
  const [banner, setBanner] = useState<string | undefined>();
  const [fresh, setFresh] = useState<ReadonlySet<string>>(() => new Set());
  const [workspaces, setWorkspaces] = useState<Workspace[]>([]);
  const [selectedId, setSelectedId] = useState<string | undefined>();
  const [answering, setAnswering] = useState<string | undefined>();

  const stamp = useCallback(() => now().toISOString(), [now]);

  const loadWorkspaces = useCallback(() => {
    listWorkspaces().then(setWorkspaces, () => undefined);
  }, [listWorkspaces]);

  useEffect(() => {
    let live = true;
    // Switching between the inbox and the archive starts from an empty, loading list.
    // eslint-disable-next-line react-hooks/set-state-in-effect -- reset before the load this effect starts
    setLoading(true);
    setBanner(undefined);
    setSelectedId(undefined);
    api.list(archived).then(
      (loaded) => {
        if (!live) return;
        setItems(loaded);
        setLoading(false);
        const unseen = loaded.filter(isUnseen).map((item) => item.id);
        if (unseen.length === 0) return;
        setFresh((before) => new Set([...before, ...unseen]));
        api.readAll().then(
          () => {
            const at = stamp();
            if (live) setItems((current) => current.map((item) => (item.readAt ? item : { ...item, readAt: at })));
          },
          () => undefined,
        );
      },
      (error: unknown) => {
        if (!live) return;
        setItems([]);
        setLoading(false);
        setBanner(errorText(error, translate("Falha ao carregar a caixa de entrada.")));
      },
    );
    return () => {
      live = false;
    };
  }, [api, archived, stamp]);

  useEffect(loadWorkspaces, [loadWorkspaces]);

  const forget = useCallback((ids: readonly string[]) => {
    const gone = new Set(ids);
    setItems((current) => current.filter((item) => !gone.has(item.id)));
    setSelectedId((current) => (current !== undefined && gone.has(current) ? undefined : current));
  }, []);

  const showFailure = (error: unknown) => setBanner(errorText(error, translate("Falha ao atualizar a caixa de entrada.")));

  /** Marks one item read on the server when it is not yet; false when that failed (the item stays as it was). */
  const markRead = useCallback(
    async (item: InboxItem): Promise<boolean> => {
      if (!item.readAt) {
        try {
          await api.read(item.id);
        } catch (error) {
          setBanner(errorText(error, translate("Falha ao atualizar a caixa de entrada.")));
          return false;
        }
        const at = stamp();
        setItems((current) => current.map((other) => (other.id === item.id ? { ...other, readAt: at } : other)));
      }
      return true;
    },
    [api, stamp],
  );

  const actions = {
    setChip,

    select(item: InboxItem) {
      setSelectedId(item.id);
      void markRead(item);
    },

    closeDetails() {
      setSelectedId(undefined);
    },

    markRead,

    /** "Marcar como lida": read on the server if needed, and no longer shown as new. */
    async markOneRead(item: InboxItem) {
      if (!(await markRead(item))) return;
      setFresh((before) => new Set([...before].filter((id) => id !== item.id)));
    },

    async markAllRead() {
      try {
        await api.readAll();
      } catch (error) {
        showFailure(error);
        return;
      }
      const at = stamp();
      setItems((current) => current.map((item) => (item.readAt ? item : { ...item, readAt: at })));
      setFresh(new Set());
    },

    async archiveOne(item: InboxItem) {
      try {
        await api.archive(item.id);
      } catch (error) {
        showFailure(error);
        return;
      }
      forget([item.id]);
    },

    /** Archives every read item one after another; only those the server archived leave the list. */
    async archiveRead() {
      const done: string[] = [];
      for (const item of items.filter((candidate) => candidate.readAt && !candidate.archivedAt)) {
        try {
          await api.archive(item.id);
          done.push(item.id);
        } catch {
          // One failure does not stop the others.
        }
      }
      forget(done);
    },

    async answerInvite(item: InboxItem, accept: boolean) {
      const invitationId = item.data?.invitationId;
      if (!invitationId) return;
      setAnswering(accept ? "accept" : "decline");
      try {
        await api.respondInvite(invitationId, accept);
        await api.archive(item.id);
        forget([item.id]);
        if (accept) loadWorkspaces();
      } catch (error) {
        showFailure(error);
      } finally {
        setAnswering(undefined);
      }
    },
  };

  const selected = useMemo(() => items.find((item) => item.id === selectedId), [items, selectedId]);

  return { chip, archived, items, loading, banner, fresh, workspaces, selected, answering, ...actions };
}

export type InboxPageState = ReturnType<typeof useInboxPage>;
