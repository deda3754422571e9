import { useCallback, useEffect, useState } from "react";
import { onInvalidate } from "./cache";

export interface CachedView<T> {
  /** The answer for the current key; undefined while loading or after a failure. */
  data: T | undefined;
  /** The failure of the last load for the current key. */
  error: unknown;
  loading: boolean;
  reload(): void;
}

interface Loaded<T> {
  key: string;
  data?: T;
  error?: unknown;
}

/**
 * Loads `load()` (an operation that goes through the response cache) for
 * `key`, again when the key changes, when `reload` is called and when an
 * invalidation covers the key. An answer that arrives for an older key is
 * never shown for the current one. Without a key nothing loads.
 */
export function useCached<T>(key: string | undefined, load: () => Promise<T>): CachedView<T> {
  const [loaded, setLoaded] = useState<Loaded<T> | undefined>(undefined);
  const [round, setRound] = useState(0);
  const reload = useCallback(() => setRound((n) => n + 1), []);

  useEffect(() => {
    if (key === undefined) return;
    return onInvalidate((prefix) => {
      if (key.startsWith(prefix)) reload();
    });
  }, [key, reload]);

  useEffect(() => {
    if (key === undefined) return;
    let current = true;
    load().then(
      (data) => current && setLoaded({ key, data }),
      (error: unknown) => current && setLoaded({ key, error }),
    );
    return () => {
      current = false;
    };
    // `load` is expected to change with `key`; a new function for the same key does not reload.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [key, round]);

  const mine = loaded !== undefined && loaded.key === key ? loaded : undefined;
  return {
    data: mine?.data,
    error: mine?.error,
    loading: key !== undefined && mine === undefined,
    reload,
  };
}
