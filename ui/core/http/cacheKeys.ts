/**
 * Every response-cache family with its lifetime. A key is the family, ":" and
 * a scope (usually a workspace id); invalidating `family.prefix` drops every
 * scope of that family, `family.key(scope)` one scope.
 * WARNING: never type a cache key elsewhere; add the family here.
 */
export interface CacheFamily {
  /** "tasks:" — matches this family only, never "tasks-x:". */
  readonly prefix: string;
  readonly ttlMs: number;
  key(...scope: string[]): string;
}

function family(name: string, ttlMs: number): CacheFamily {
  const prefix = name + ":";
  return { prefix, ttlMs, key: (...scope) => prefix + scope.join(":") };
}

export const CACHE = {
  members: family("members", 30_000),
  clients: family("clients", 30_000),
  tasks: family("tasks", 120_000),
  boardColumns: family("board-columns", 15_000),
  absences: family("absences", 60_000),
  storage: family("storage", 15_000),
  storageAssets: family("storage-assets", 60_000),
  retainer: family("retainer", 60_000),
  talents: family("talents", 60_000),
  // Not kept in the response cache: these keys only name a view for `useCached`, so an invalidation can reload it.
  workspaces: family("workspaces", 0),
  accessRequests: family("access-requests", 0),
} as const;
