import { useCallback, useEffect, useRef, useState } from "react";
import { errorText } from "../../core/http/errorText";
import { capacityApi, type CapacityApi } from "./api";
import { appendCategory, appendService, dropCategory, dropService, patchCategory, patchService } from "./catalogue";
import type { CapacityCategory, CategoryChanges, ServiceChanges, StudioStatus } from "./types";

export interface CatalogueState {
  categories: CapacityCategory[] | undefined;
  loading: boolean;
  loadError: unknown;
  /** null when the status could not be loaded. */
  status: StudioStatus | null | undefined;
  /** The last failed change's message. */
  notice: string;
}

/**
 * The catalogue with its studio status. Every change is applied to the local
 * copy first and undone when the server refuses it; changes that move hours
 * reload the status afterwards.
 */
export function useServiceCatalogue(workspaceId: string | undefined, t: (text: string) => string, api: CapacityApi = capacityApi) {
  const [state, setState] = useState<CatalogueState>({ categories: undefined, loading: true, loadError: undefined, status: undefined, notice: "" });
  // The latest list, so an undo restores what was there before this change only.
  const latest = useRef<CapacityCategory[]>([]);

  const setCategories = useCallback((change: (list: CapacityCategory[]) => CapacityCategory[]) => {
    setState((current) => {
      const next = change(current.categories ?? []);
      latest.current = next;
      return { ...current, categories: next };
    });
  }, []);

  const refreshStatus = useCallback(() => {
    if (!workspaceId) return;
    api.studioStatus(workspaceId, 0).then(
      (status) => setState((current) => ({ ...current, status })),
      () => setState((current) => ({ ...current, status: null })),
    );
  }, [api, workspaceId]);

  useEffect(() => {
    if (!workspaceId) return;
    let live = true;
    setState((current) => ({ ...current, loading: true, loadError: undefined }));
    Promise.all([api.listCategories(workspaceId), api.studioStatus(workspaceId, 0).catch(() => null)]).then(
      ([categories, status]) => {
        if (!live) return;
        latest.current = categories;
        setState({ categories, status, loading: false, loadError: undefined, notice: "" });
      },
      (error: unknown) => live && setState((current) => ({ ...current, loading: false, loadError: error })),
    );
    return () => {
      live = false;
    };
  }, [api, workspaceId]);

  /** Applies `change` now, sends `call`, and puts the list back if the server refuses. */
  const optimistic = useCallback(
    async (change: (list: CapacityCategory[]) => CapacityCategory[], call: (ws: string) => Promise<unknown>, failure: string, hours: boolean) => {
      if (!workspaceId) return false;
      const before = latest.current;
      setCategories(change);
      setState((current) => ({ ...current, notice: "" }));
      try {
        await call(workspaceId);
        if (hours) refreshStatus();
        return true;
      } catch (error) {
        latest.current = before;
        setState((current) => ({ ...current, categories: before, notice: errorText(error, t(failure)) }));
        return false;
      }
    },
    [workspaceId, setCategories, refreshStatus, t],
  );

  const fail = useCallback((error: unknown, failure: string) => setState((current) => ({ ...current, notice: errorText(error, t(failure)) })), [t]);

  return {
    state,
    async createCategory(name: string): Promise<boolean> {
      if (!workspaceId) return false;
      try {
        const created = await api.createCategory(workspaceId, name);
        setCategories((list) => appendCategory(list, { ...created, services: [] }));
        setState((current) => ({ ...current, notice: "" }));
        return true;
      } catch (error) {
        fail(error, "Falha ao criar categoria.");
        return false;
      }
    },
    updateCategory(id: string, changes: CategoryChanges, failure: string) {
      return optimistic((list) => patchCategory(list, id, changes), (ws) => api.updateCategory(ws, id, changes), failure, false);
    },
    deleteCategory(id: string) {
      return optimistic((list) => dropCategory(list, id), (ws) => api.deleteCategory(ws, id), "Falha ao excluir categoria.", true);
    },
    async createService(categoryId: string, name: string, baseHours: number): Promise<boolean> {
      if (!workspaceId) return false;
      try {
        const created = await api.createService(workspaceId, { categoryId, name, baseHours });
        setCategories((list) => appendService(list, { ...created, categoryId, hidden: false }));
        setState((current) => ({ ...current, notice: "" }));
        refreshStatus();
        return true;
      } catch (error) {
        fail(error, "Falha ao adicionar servico.");
        return false;
      }
    },
    updateService(id: string, changes: ServiceChanges, failure: string) {
      return optimistic((list) => patchService(list, id, changes), (ws) => api.updateService(ws, id, changes), failure, changes.baseHours !== undefined);
    },
    deleteService(id: string) {
      return optimistic((list) => dropService(list, id), (ws) => api.deleteService(ws, id), "Falha ao excluir servico.", true);
    },
  };
}

export type CatalogueActions = ReturnType<typeof useServiceCatalogue>;
