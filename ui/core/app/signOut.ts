import { clearAuth } from "../session/session";

/** Signs out on this device only: nothing is sent to the server. */
export function signOutHere(): void {
  clearAuth();
  window.location.assign("/login");
}
