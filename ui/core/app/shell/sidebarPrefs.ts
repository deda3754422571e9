import { STORAGE_KEYS } from "../../constants";
import { readKey, writeKey } from "../../storage";
import { mergeOpenGroups, type NavGroupKey } from "../nav/navItems";

/** Pinned unless "0" is stored. */
export function readPinned(): boolean {
  return readKey(STORAGE_KEYS.sidebarPinned) !== "0";
}

export function storePinned(pinned: boolean): void {
  writeKey(STORAGE_KEYS.sidebarPinned, pinned ? "1" : "0");
}

export function readOpenGroups(): Record<NavGroupKey, boolean> {
  return mergeOpenGroups(readKey(STORAGE_KEYS.navGroups));
}

export function storeOpenGroups(open: Record<NavGroupKey, boolean>): void {
  writeKey(STORAGE_KEYS.navGroups, JSON.stringify(open));
}
