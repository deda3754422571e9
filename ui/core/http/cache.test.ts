import { describe, expect, it, vi } from "vitest";
import { ResponseCache } from "./cache";
import { deferred } from "../testing/deferred";


function setup() {
  const clock = { now: 1_000_000 };
  return { clock, cache: new ResponseCache(() => clock.now) };
}

describe("response cache", () => {
  it("shares one load between simultaneous readers of a key", async () => {
    const { cache } = setup();
    const loader = vi.fn(async () => ["m1"]);
    const [a, b] = await Promise.all([cache.cached("members:w1", 30_000, loader), cache.cached("members:w1", 30_000, loader)]);
    expect(loader).toHaveBeenCalledTimes(1);
    expect(a).toEqual(["m1"]);
    expect(b).toBe(a);
  });

  it("serves an old entry at once and refreshes it in the background; the next read sees the new answer", async () => {
    const { cache, clock } = setup();
    await cache.cached("tasks:w1", 120_000, async () => "v1");
    clock.now += 120_000;
    const refresh = deferred<string>();
    const loader = vi.fn(() => refresh.promise);
    await expect(cache.cached("tasks:w1", 120_000, loader)).resolves.toBe("v1");
    await expect(cache.cached("tasks:w1", 120_000, loader)).resolves.toBe("v1");
    expect(loader).toHaveBeenCalledTimes(1);
    refresh.resolve("v2");
    await refresh.promise;
    await expect(cache.cached("tasks:w1", 120_000, loader)).resolves.toBe("v2");
  });

  it("keeps the old entry when a background refresh fails", async () => {
    const { cache, clock } = setup();
    await cache.cached("k:1", 10, async () => "old");
    clock.now += 10;
    await cache.cached("k:1", 10, async () => Promise.reject(new Error("down")));
    await Promise.resolve();
    await expect(cache.cached("k:1", 10_000, async () => "unused")).resolves.toBe("old");
  });

  it("does not let a load started before an invalidation fill the cache", async () => {
    const { cache } = setup();
    const stale = deferred<string>();
    const staleRead = cache.cached("tasks:w1", 120_000, () => stale.promise);
    cache.invalidate("tasks:"); // e.g. updateTask succeeded meanwhile
    stale.resolve("before-update");
    await expect(staleRead).resolves.toBe("before-update");
    expect(cache.has("tasks:w1")).toBe(false);

    const fresh = vi.fn(async () => "after-update");
    await expect(cache.cached("tasks:w1", 120_000, fresh)).resolves.toBe("after-update");
    expect(fresh).toHaveBeenCalledTimes(1);
  });

  it("does not let a load started before clearCache (sign-out) refill the cache", async () => {
    const { cache } = setup();
    const pending = deferred<string>();
    const read = cache.cached("members:w1", 30_000, () => pending.promise);
    cache.clear();
    pending.resolve("previous user's members");
    await read;
    expect(cache.has("members:w1")).toBe(false);
  });

  it.each([
    ["storage:", ["storage-assets:w1:active", "tasks:w1"], ["storage:w1", "storage:w2"]],
    ["storage:w1", ["storage:w2", "storage-assets:w1:active", "tasks:w1"], ["storage:w1"]],
    ["tasks:", ["storage:w1", "storage:w2", "storage-assets:w1:active"], ["tasks:w1"]],
  ])("invalidate(%s) drops only the keys it begins", async (prefix, kept, dropped) => {
    const { cache } = setup();
    for (const key of [...kept, ...dropped]) await cache.cached(key, 60_000, async () => key);
    cache.invalidate(prefix);
    for (const key of kept) expect(cache.has(key)).toBe(true);
    for (const key of dropped) expect(cache.has(key)).toBe(false);
  });

  it("forceRefresh loads anew, and falls back to the old entry only when there was one", async () => {
    const { cache } = setup();
    await cache.cached("tasks:w1", 120_000, async () => "v1");
    await expect(cache.forceRefresh("tasks:w1", async () => "v2")).resolves.toBe("v2");
    await expect(cache.forceRefresh("tasks:w1", async () => Promise.reject(new Error("down")))).resolves.toBe("v2");
    await expect(cache.forceRefresh("tasks:w2", async () => Promise.reject(new Error("down")))).rejects.toThrow("down");
  });

  it("lets a failed load be retried by the next reader", async () => {
    const { cache } = setup();
    await expect(cache.dedupedLoad("k:1", async () => Promise.reject(new Error("x")))).rejects.toThrow("x");
    await expect(cache.dedupedLoad("k:1", async () => "ok")).resolves.toBe("ok");
  });
});
