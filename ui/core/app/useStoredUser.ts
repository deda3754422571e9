import { useSyncExternalStore } from "react";
import { PROFILE_EVENT } from "../constants";
import { getStoredUser } from "../session/session";
import type { User } from "../session/types";

function subscribe(onChange: () => void): () => void {
  window.addEventListener(PROFILE_EVENT, onChange);
  return () => window.removeEventListener(PROFILE_EVENT, onChange);
}

// The stored text is the snapshot, so an unchanged user does not re-render.
let lastRaw: string | undefined;
let lastUser: User | undefined;
function snapshot(): User | undefined {
  const user = getStoredUser();
  const raw = user ? JSON.stringify(user) : undefined;
  if (raw !== lastRaw) {
    lastRaw = raw;
    lastUser = user;
  }
  return lastUser;
}

/** The signed-in user as last stored, re-read whenever the profile changes. */
export function useStoredUser(): User | undefined {
  return useSyncExternalStore(subscribe, snapshot, () => undefined);
}
