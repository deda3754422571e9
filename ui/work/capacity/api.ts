import { request } from "../../core/http/request";
import type { CapacityCategory, CapacityService, CategoryChanges, ServiceChanges, StudioStatus, TaxonomyLabel } from "./types";

function send<T>(path: string, method: string, body?: unknown): Promise<T> {
  return request<T>(path, { method, body: body === undefined ? undefined : JSON.stringify(body) });
}

/** The service catalogue ("capacity" on the server) and the taxonomy of labels. */
export const capacityApi = {
  async listCategories(workspaceId: string): Promise<CapacityCategory[]> {
    const answer = await request<{ categories: CapacityCategory[] }>(`/workspaces/${workspaceId}/capacity/categories`);
    return answer.categories ?? [];
  },

  createCategory(workspaceId: string, name: string): Promise<CapacityCategory> {
    return send<CapacityCategory>(`/workspaces/${workspaceId}/capacity/categories`, "POST", { name });
  },

  updateCategory(workspaceId: string, id: string, changes: CategoryChanges): Promise<unknown> {
    return send<unknown>(`/workspaces/${workspaceId}/capacity/categories/${id}`, "PATCH", changes);
  },

  deleteCategory(workspaceId: string, id: string): Promise<unknown> {
    return send<unknown>(`/workspaces/${workspaceId}/capacity/categories/${id}`, "DELETE");
  },

  createService(workspaceId: string, body: { categoryId: string; name: string; baseHours: number }): Promise<Pick<CapacityService, "id" | "name" | "baseHours">> {
    return send(`/workspaces/${workspaceId}/capacity/matrix`, "POST", body);
  },

  updateService(workspaceId: string, id: string, changes: ServiceChanges): Promise<unknown> {
    return send<unknown>(`/workspaces/${workspaceId}/capacity/matrix/${id}`, "PATCH", changes);
  },

  deleteService(workspaceId: string, id: string): Promise<unknown> {
    return send<unknown>(`/workspaces/${workspaceId}/capacity/matrix/${id}`, "DELETE");
  },

  /** The page asks with 0 base hours: the status of the studio as it is. */
  studioStatus(workspaceId: string, baseHours = 0): Promise<StudioStatus> {
    return request<StudioStatus>(`/workspaces/${workspaceId}/capacity/status?baseHours=${baseHours}`);
  },

  async listTaxonomy(workspaceId: string, kind: string): Promise<TaxonomyLabel[]> {
    const answer = await request<{ tags: TaxonomyLabel[] }>(`/workspaces/${workspaceId}/taxonomy?kind=${encodeURIComponent(kind)}`);
    return answer.tags ?? [];
  },

  addTaxonomy(workspaceId: string, kind: string, label: string): Promise<TaxonomyLabel> {
    return send<TaxonomyLabel>(`/workspaces/${workspaceId}/taxonomy`, "POST", { kind, label });
  },

  deleteTaxonomy(workspaceId: string, id: string): Promise<unknown> {
    return send<unknown>(`/workspaces/${workspaceId}/taxonomy/${id}`, "DELETE");
  },
};

export type CapacityApi = typeof capacityApi;
