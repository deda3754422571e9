// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ROLE_EVENT, STORAGE_KEYS, WORKSPACE_EVENT } from "../constants";
import { clearAuth } from "../session/session";
import { clearActiveWorkspace, setActiveWorkspace, setActiveWorkspaceId } from "./activeWorkspace";
import { getStoredRoleView } from "./roleView";
import type { Workspace } from "./types";

const AURORA = { id: "ws-aurora", name: "Aurora", slug: "aurora" } as Workspace;

describe("active workspace writes", () => {
  const announced = vi.fn();
  const listener = (event: Event) => announced((event as CustomEvent).detail);
  beforeEach(() => {
    localStorage.clear();
    announced.mockClear();
    window.addEventListener(WORKSPACE_EVENT, listener);
  });
  afterEach(() => window.removeEventListener(WORKSPACE_EVENT, listener));

  it.each<[string, () => void, string | null, unknown]>([
    ["choosing a workspace", () => setActiveWorkspace(AURORA), "ws-aurora", AURORA],
    ["storing an id alone", () => setActiveWorkspaceId("ws-solar"), "ws-solar", null],
    ["forgetting it", () => clearActiveWorkspace(), null, null],
    ["signing out", () => clearAuth(), null, null],
  ])("%s stores the result and announces it once", (_case, write, storedId, detail) => {
    localStorage.setItem(STORAGE_KEYS.workspace, "ws-old");
    localStorage.setItem(STORAGE_KEYS.workspaceObj, JSON.stringify({ id: "ws-old" }));
    write();
    expect(localStorage.getItem(STORAGE_KEYS.workspace)).toBe(storedId);
    expect(announced).toHaveBeenCalledTimes(1);
    expect(announced).toHaveBeenCalledWith(detail);
    // A bare id never leaves another workspace's record behind.
    if (detail === null) expect(localStorage.getItem(STORAGE_KEYS.workspaceObj)).toBeNull();
  });

  it("stores the role view with the choice and tells the pages, before anything reads the list again", () => {
    const roles = vi.fn();
    const onRole = (event: Event) => roles((event as CustomEvent).detail);
    window.addEventListener(ROLE_EVENT, onRole);
    localStorage.setItem(STORAGE_KEYS.role, "OWNER");
    setActiveWorkspace(AURORA, "DESIGNER");
    window.removeEventListener(ROLE_EVENT, onRole);
    expect(getStoredRoleView()).toBe("DESIGNER");
    expect(roles).toHaveBeenCalledWith("DESIGNER");
  });
});
