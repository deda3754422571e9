import { STORAGE_KEYS, WORKSPACE_EVENT } from "../constants";
import { getTenantSlug } from "../config/tenant";
import { readKey, removeKey, writeKey } from "../storage";
import type { MembershipEntry, Workspace } from "./types";

/** The stored active workspace record, or undefined. */
export function getActiveWorkspace(): Workspace | undefined {
  const raw = readKey(STORAGE_KEYS.workspaceObj);
  if (!raw) return undefined;
  try {
    const parsed: unknown = JSON.parse(raw);
    return parsed !== null && typeof parsed === "object" ? (parsed as Workspace) : undefined;
  } catch {
    return undefined;
  }
}

/**
 * The tenant rule: on a workspace sub-domain the stored record counts only when
 * it is that sub-domain's workspace; elsewhere the stored id is the answer.
 */
export function activeWorkspaceIdFor(tenantSlug: string | undefined, storedId: string | undefined, stored: Workspace | undefined): string | undefined {
  if (tenantSlug === undefined) return storedId || undefined;
  return stored && (stored.slug ?? "").toLowerCase() === tenantSlug.toLowerCase() ? stored.id : undefined;
}

/** The active workspace id; on a workspace sub-domain only when the stored record is that workspace. */
export function getActiveWorkspaceId(): string | undefined {
  return activeWorkspaceIdFor(getTenantSlug(), readKey(STORAGE_KEYS.workspace), getActiveWorkspace());
}

export function setActiveWorkspaceId(id: string): void {
  writeKey(STORAGE_KEYS.workspace, id);
}

export function setActiveWorkspace(workspace: Workspace): void {
  writeKey(STORAGE_KEYS.workspace, workspace.id);
  writeKey(STORAGE_KEYS.workspaceObj, JSON.stringify(workspace));
  if (typeof window !== "undefined") window.dispatchEvent(new CustomEvent(WORKSPACE_EVENT, { detail: workspace }));
}

/** Forgets the active workspace (after the last one the user had was deleted). */
export function clearActiveWorkspace(): void {
  removeKey(STORAGE_KEYS.workspace);
  removeKey(STORAGE_KEYS.workspaceObj);
}

/**
 * Which of the user's workspaces becomes active: on a workspace sub-domain the
 * one it names (or none); elsewhere the stored one, else the first.
 */
export function chooseWorkspace(entries: MembershipEntry[], tenantSlug: string | undefined, storedId: string | undefined): Workspace | undefined {
  const workspaces = entries.flatMap((entry) => (entry.workspace ? [entry.workspace] : []));
  if (workspaces.length === 0) return undefined;
  if (tenantSlug !== undefined) {
    return workspaces.find((w) => (w.slug ?? "").toLowerCase() === tenantSlug.toLowerCase());
  }
  return workspaces.find((w) => w.id === storedId) ?? workspaces[0];
}

/** Destination after a workspace is chosen. */
export function workspaceHome(workspace: Workspace): string {
  return workspace.kind === "FREELANCER" ? "/freelancer/jobs" : "/board";
}
