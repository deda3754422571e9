import { ROLE_EVENT, STORAGE_KEYS } from "../constants";
import { readKey, writeKey } from "../storage";
import type { RoleView } from "./types";

/** The role view a member role gives: owners and administrators run the agency, designers produce, everyone else plans. */
export function roleViewOf(memberRole: string | undefined): RoleView {
  if (memberRole === "OWNER" || memberRole === "ADMIN") return "OWNER";
  if (memberRole === "DESIGNER") return "DESIGNER";
  return "PLANNER";
}

/** The member role named by the first "member:" entry of a membership's `via`, if any. */
export function memberRoleOf(via: readonly string[] | undefined): string | undefined {
  const entry = (via ?? []).find((text) => text.startsWith("member:"));
  return entry === undefined ? undefined : entry.slice("member:".length);
}

/** The role view of a membership entry (no "member:" entry reads as a planner). */
export function roleViewOfVia(via: readonly string[] | undefined): RoleView {
  return roleViewOf(memberRoleOf(via));
}

/**
 * A stored value read as a role view. WARNING: anything but "PLANNER" and
 * "DESIGNER" — nothing stored, a member role such as "ADMIN", garbage — reads as "OWNER".
 */
export function parseRoleView(stored: string | undefined): RoleView {
  return stored === "PLANNER" || stored === "DESIGNER" ? stored : "OWNER";
}

export function getStoredRoleView(): RoleView {
  return parseRoleView(readKey(STORAGE_KEYS.role));
}

/** Stores the role view and tells the pages that adapt to it. */
export function storeRoleView(view: RoleView): void {
  writeKey(STORAGE_KEYS.role, view);
  if (typeof window !== "undefined") window.dispatchEvent(new CustomEvent(ROLE_EVENT, { detail: view }));
}
