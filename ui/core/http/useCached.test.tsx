// @vitest-environment jsdom
import { act, cleanup, renderHook, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { clearCache, invalidate } from "./cache";
import { CACHE } from "./cacheKeys";
import { useCached } from "./useCached";
import { deferred } from "../testing/deferred";

// Unmount first: clearing the cache announces an invalidation, and a hook still
// mounted would start a render after the test environment is gone.
afterEach(() => {
  cleanup();
  clearCache();
});

describe("useCached", () => {
  it("loads for a key, shows loading until the answer, and loads nothing without a key", async () => {
    const answer = deferred<string[]>();
    const load = vi.fn(() => answer.promise);
    const { result, rerender } = renderHook(({ key }) => useCached(key, load), { initialProps: { key: undefined as string | undefined } });
    expect(result.current).toMatchObject({ data: undefined, loading: false });
    expect(load).not.toHaveBeenCalled();

    rerender({ key: CACHE.members.key("ws-a") });
    expect(result.current.loading).toBe(true);
    await act(async () => answer.resolve(["ana"]));
    expect(result.current).toMatchObject({ data: ["ana"], loading: false, error: undefined });
  });

  it("never shows an answer that arrives late for the previous key", async () => {
    const first = deferred<string>();
    const second = deferred<string>();
    const { result, rerender } = renderHook(({ key, load }) => useCached(key, load), {
      initialProps: { key: "members:ws-a", load: () => first.promise },
    });
    rerender({ key: "members:ws-b", load: () => second.promise });
    await act(async () => first.resolve("answer for a"));
    expect(result.current).toMatchObject({ data: undefined, loading: true });
    await act(async () => second.resolve("answer for b"));
    expect(result.current.data).toBe("answer for b");
  });

  it("reports a failure for the current key", async () => {
    const failure = new Error("offline");
    const { result } = renderHook(() => useCached("members:ws-a", () => Promise.reject(failure)));
    await waitFor(() => expect(result.current.error).toBe(failure));
    expect(result.current).toMatchObject({ data: undefined, loading: false });
  });

  it("reloads when an invalidation covers its key, keeping the old answer meanwhile, and not for other families", async () => {
    let round = 0;
    const load = vi.fn(async () => `round ${++round}`);
    const { result } = renderHook(() => useCached(CACHE.members.key("ws-a"), load));
    await waitFor(() => expect(result.current.data).toBe("round 1"));

    act(() => invalidate(CACHE.clients.prefix));
    act(() => invalidate(CACHE.members.key("ws-b")));
    expect(load).toHaveBeenCalledTimes(1);

    act(() => invalidate(CACHE.members.prefix));
    expect(result.current).toMatchObject({ data: "round 1", loading: false });
    await waitFor(() => expect(result.current.data).toBe("round 2"));

    act(() => result.current.reload());
    await waitFor(() => expect(result.current.data).toBe("round 3"));
  });

  it("stops listening for invalidations once unmounted", async () => {
    const load = vi.fn(async () => "x");
    const { unmount } = renderHook(() => useCached(CACHE.members.key("ws-a"), load));
    await waitFor(() => expect(load).toHaveBeenCalledTimes(1));
    unmount();
    invalidate(CACHE.members.prefix);
    expect(load).toHaveBeenCalledTimes(1);
  });
});
