import { useEffect, useRef } from "react";
import { useNavigate } from "react-router-dom";
import { getToken } from "../session/session";
import { useLatest } from "../state/useLatest";

/**
 * Runs `start` once when a page outside the shell opens; without a session
 * credential the page goes to the login instead. Guarded by a ref so that a
 * second effect run (StrictMode) does not start the page's requests twice.
 */
export function useSignedInStart(start: () => void): void {
  const navigate = useNavigate();
  const latestStart = useLatest(start);
  const started = useRef(false);
  useEffect(() => {
    if (started.current) return;
    started.current = true;
    if (!getToken()) navigate("/login", { replace: true });
    else latestStart.current();
  }, [navigate, latestStart]);
}
