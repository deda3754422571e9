import { STORAGE_KEYS, WORKSPACE_EVENT } from "../constants";
import { getTenantSlug } from "../config/tenant";
import { readKey, removeKey, writeKey } from "../storage";
import { storeRoleView } from "./roleView";
import type { MembershipEntry, RoleView, Workspace } from "./types";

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

export interface ActiveWorkspaceChoice {
  id: string;
  /** The full record, when known; without it only the id is stored and any older record is dropped. */
  workspace?: Workspace;
  /** The user's role view in it, when known: stored with the choice so no page shows the previous workspace's menus. */
  roleView?: RoleView;
}

/**
 * The one write path of the active workspace: stores the choice (or forgets it
 * for undefined), stores the role view when given, and announces "kestrel:workspace"
 * with the record (null when there is none).
 */
export function writeActiveWorkspace(choice: ActiveWorkspaceChoice | undefined): void {
  if (choice) {
    writeKey(STORAGE_KEYS.workspace, choice.id);
    if (choice.workspace) writeKey(STORAGE_KEYS.workspaceObj, JSON.stringify(choice.workspace));
    else removeKey(STORAGE_KEYS.workspaceObj);
    if (choice.roleView) storeRoleView(choice.roleView);
  } else {
    removeKey(STORAGE_KEYS.workspace);
    removeKey(STORAGE_KEYS.workspaceObj);
  }
  if (typeof window !== "undefined") window.dispatchEvent(new CustomEvent(WORKSPACE_EVENT, { detail: choice?.workspace }));
}

export function setActiveWorkspaceId(id: string): void {
  writeActiveWorkspace({ id });
}

export function setActiveWorkspace(workspace: Workspace, roleView?: RoleView): void {
  writeActiveWorkspace({ id: workspace.id, workspace, roleView });
}

/** Forgets the active workspace (after the last one the user had was deleted, or at sign-out). */
export function clearActiveWorkspace(): void {
  writeActiveWorkspace(undefined);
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
