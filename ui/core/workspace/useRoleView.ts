import { useSyncExternalStore } from "react";
import { ROLE_EVENT } from "../constants";
import { getStoredRoleView } from "./roleView";
import type { RoleView } from "./types";

function subscribe(onChange: () => void): () => void {
  window.addEventListener(ROLE_EVENT, onChange);
  return () => window.removeEventListener(ROLE_EVENT, onChange);
}

/** The stored role view, followed whenever it is stored again. */
export function useRoleView(): RoleView {
  return useSyncExternalStore(subscribe, getStoredRoleView, () => "OWNER");
}
