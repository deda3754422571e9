import type { Workspace } from "../types";

export type AfterDeletion = { kind: "reload"; next: Workspace | undefined } | { kind: "stay" };

/**
 * After a workspace is deleted: when it was the one on screen, or the one this
 * sub-domain names, the page starts again in the first remaining workspace;
 * otherwise the switcher just drops it.
 */
export function afterDeletion(deleted: Workspace, shownId: string | undefined, tenantSlug: string | undefined, remaining: readonly Workspace[]): AfterDeletion {
  const deletedSlug = (deleted.slug ?? "").toLowerCase();
  const pageSlug = (tenantSlug ?? "").toLowerCase();
  if (deleted.id === shownId || deletedSlug === pageSlug) return { kind: "reload", next: remaining[0] };
  return { kind: "stay" };
}
