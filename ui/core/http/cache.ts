import { STORAGE_KEY_PREFIXES } from "../constants";
import { removeKeysWithPrefix } from "../storage";

interface Entry {
  at: number;
  data: unknown;
}

export type Loader<T> = () => Promise<T>;

/**
 * In-memory cache of GET answers. Concurrent loads of one key share a request;
 * invalidation bumps a per-key generation so that a load started before a
 * mutation can still answer its caller but never refills the cache with stale data.
 */
export class ResponseCache {
  private readonly entries = new Map<string, Entry>();
  private readonly inFlight = new Map<string, Promise<unknown>>();
  private readonly generations = new Map<string, number>();
  // Bumped by clear(): a load started before a sign-out must not refill the
  // emptied cache with the previous session's data once the counters are gone.
  private epoch = 0;
  private readonly invalidationListeners = new Set<(prefix: string) => void>();

  constructor(private readonly now: () => number = Date.now) {}

  /** Serves a stored answer at once (refreshing it in the background once it is `ttlMs` old), else loads it. */
  cached<T>(key: string, ttlMs: number, loader: Loader<T>): Promise<T> {
    const entry = this.entries.get(key);
    if (!entry) return this.dedupedLoad(key, loader);
    if (this.now() - entry.at >= ttlMs && !this.inFlight.has(key)) {
      // A failed refresh keeps the old entry; the caller already has its answer.
      this.dedupedLoad(key, loader).catch(() => undefined);
    }
    return Promise.resolve(entry.data as T);
  }

  /** Joins the load in flight for the key, or starts one that fills the cache unless invalidated meanwhile. */
  dedupedLoad<T>(key: string, loader: Loader<T>): Promise<T> {
    const pending = this.inFlight.get(key);
    if (pending) return pending as Promise<T>;
    const generation = this.generation(key);
    const epoch = this.epoch;
    const load: Promise<T> = startLoad(loader)
      .then((data) => {
        if (this.epoch === epoch && this.generation(key) === generation) {
          this.entries.set(key, { at: this.now(), data });
        }
        return data;
      })
      .finally(() => {
        if (this.inFlight.get(key) === load) this.inFlight.delete(key);
      });
    this.inFlight.set(key, load);
    return load;
  }

  /** Loads afresh; when that fails, falls back to the answer stored before, if any. */
  async forceRefresh<T>(key: string, loader: Loader<T>): Promise<T> {
    const previous = this.entries.get(key);
    try {
      return await this.dedupedLoad(key, loader);
    } catch (error) {
      if (previous) return previous.data as T;
      throw error;
    }
  }

  /**
   * Drops every entry and in-flight load whose key begins with `prefix`.
   * WARNING: end a family prefix with ":" ("storage:"), or it also matches
   * families that share its start ("storage-assets:").
   */
  invalidate(prefix: string): void {
    const keys = new Set([...this.entries.keys(), ...this.inFlight.keys()]);
    for (const key of keys) {
      if (!key.startsWith(prefix)) continue;
      this.entries.delete(key);
      this.inFlight.delete(key);
      this.generations.set(key, this.generation(key) + 1);
    }
    this.announce(prefix);
  }

  /** Calls `listener` with the prefix of every invalidation ("" when the whole cache is cleared). */
  onInvalidate(listener: (prefix: string) => void): () => void {
    this.invalidationListeners.add(listener);
    return () => this.invalidationListeners.delete(listener);
  }

  private announce(prefix: string): void {
    for (const listener of [...this.invalidationListeners]) listener(prefix);
  }

  clear(): void {
    this.entries.clear();
    this.inFlight.clear();
    this.generations.clear();
    this.epoch += 1;
    this.announce("");
  }

  has(key: string): boolean {
    return this.entries.has(key);
  }

  private generation(key: string): number {
    return this.generations.get(key) ?? 0;
  }
}

function startLoad<T>(loader: Loader<T>): Promise<T> {
  try {
    return loader();
  } catch (error) {
    return Promise.reject(error);
  }
}

const responseCache = new ResponseCache();

export function cached<T>(key: string, ttlMs: number, loader: Loader<T>): Promise<T> {
  return responseCache.cached(key, ttlMs, loader);
}

export function dedupedLoad<T>(key: string, loader: Loader<T>): Promise<T> {
  return responseCache.dedupedLoad(key, loader);
}

export function forceRefresh<T>(key: string, loader: Loader<T>): Promise<T> {
  return responseCache.forceRefresh(key, loader);
}

export function invalidate(prefix: string): void {
  responseCache.invalidate(prefix);
}

/** Tells `listener` the prefix of every invalidation; "" means everything was cleared. */
export function onInvalidate(listener: (prefix: string) => void): () => void {
  return responseCache.onInvalidate(listener);
}

/** Deletes the storage keys an older persisted cache left behind. */
export function purgeStoredCache(): void {
  removeKeysWithPrefix(STORAGE_KEY_PREFIXES.responseCache);
}

/** Empties the whole cache (sign-out, expired session, deleted workspace). */
export function clearCache(): void {
  responseCache.clear();
  purgeStoredCache();
}
