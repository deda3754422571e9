import { request } from "../../core/http/request";
import type { NewPage, PageChanges, WikiPage } from "./types";

function pagesPath(workspaceId: string): string {
  return `/workspaces/${encodeURIComponent(workspaceId)}/wiki`;
}

function pagePath(workspaceId: string, pageId: string): string {
  return `${pagesPath(workspaceId)}/${encodeURIComponent(pageId)}`;
}

/** Docs pages of a workspace ("wiki" on the API server). */
export const wikiApi = {
  /** Every page of the workspace, as a flat list. */
  listPages(workspaceId: string): Promise<WikiPage[]> {
    return request<WikiPage[]>(pagesPath(workspaceId));
  },

  createPage(workspaceId: string, page: NewPage): Promise<WikiPage> {
    return request<WikiPage>(pagesPath(workspaceId), { method: "POST", body: JSON.stringify(page) });
  },

  updatePage(workspaceId: string, pageId: string, changes: PageChanges): Promise<WikiPage> {
    return request<WikiPage>(pagePath(workspaceId, pageId), { method: "PATCH", body: JSON.stringify(changes) });
  },

  /** Removes the page and its whole subtree. */
  async deletePage(workspaceId: string, pageId: string): Promise<void> {
    await request(pagePath(workspaceId, pageId), { method: "DELETE" });
  },
};
