// Local storage can be disabled or full; every access here degrades to
// "nothing stored" / "write ignored" instead of throwing into a page.

function localStore(): Storage | undefined {
  try {
    return typeof window === "undefined" ? undefined : window.localStorage;
  } catch {
    return undefined;
  }
}

/** The stored text, or undefined when absent or when storage is unavailable. */
export function readKey(key: string): string | undefined {
  try {
    return localStore()?.getItem(key) ?? undefined;
  } catch {
    return undefined;
  }
}

/** Stores the text; a failing write is ignored. */
export function writeKey(key: string, value: string): void {
  try {
    localStore()?.setItem(key, value);
  } catch {
    // Storage disabled or full: the value simply is not kept.
  }
}

/** Removes the key; a failing removal is ignored. */
export function removeKey(key: string): void {
  try {
    localStore()?.removeItem(key);
  } catch {
    // Nothing to undo.
  }
}

/** Removes every key that begins with the prefix, walking from the last index down. */
export function removeKeysWithPrefix(prefix: string): void {
  const store = localStore();
  if (!store) return;
  try {
    for (let i = store.length - 1; i >= 0; i--) {
      const key = store.key(i);
      if (key !== null && key.startsWith(prefix)) store.removeItem(key);
    }
  } catch {
    // A half-done purge is harmless: the response cache lives in memory.
  }
}
