// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";
import { SETTLE_MS, useNearViewport } from "./useNearViewport";

/** The one shared observer the hook makes, driven by hand. */
let fire: (entries: { target: Element; isIntersecting: boolean }[]) => void = () => undefined;
const observed = new Set<Element>();

beforeAll(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "performance"] });
  vi.stubGlobal(
    "IntersectionObserver",
    class {
      constructor(callback: (entries: unknown[]) => void) {
        fire = (entries) => act(() => callback(entries));
      }
      observe(target: Element) {
        observed.add(target);
      }
      unobserve(target: Element) {
        observed.delete(target);
      }
    },
  );
});
afterAll(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

function watch() {
  const element = document.createElement("article");
  const view = renderHook(() => useNearViewport({ current: element }));
  return { element, view };
}

describe("useNearViewport", () => {
  it("counts an element as near only once it has stayed a moment, then stops watching it", () => {
    const passing = watch();
    const staying = watch();
    fire([
      { target: passing.element, isIntersecting: true },
      { target: staying.element, isIntersecting: true },
    ]);
    act(() => vi.advanceTimersByTime(SETTLE_MS / 2));
    fire([{ target: passing.element, isIntersecting: false }]);
    act(() => vi.advanceTimersByTime(SETTLE_MS / 2 - 1));
    expect(staying.view.result.current).toBe(false);
    act(() => vi.advanceTimersByTime(1));
    expect(staying.view.result.current).toBe(true);
    expect(observed.has(staying.element)).toBe(false);

    // The one that flew past asks for nothing, and is still watched for its next visit.
    act(() => vi.advanceTimersByTime(SETTLE_MS * 4));
    expect(passing.view.result.current).toBe(false);
    expect(observed.has(passing.element)).toBe(true);
    fire([{ target: passing.element, isIntersecting: true }]);
    act(() => vi.advanceTimersByTime(SETTLE_MS));
    expect(passing.view.result.current).toBe(true);
  });

  it("waits its own full moment for an element that comes near while others are settling", () => {
    const first = watch();
    const later = watch();
    fire([{ target: first.element, isIntersecting: true }]);
    act(() => vi.advanceTimersByTime(SETTLE_MS - 10));
    fire([{ target: later.element, isIntersecting: true }]);
    act(() => vi.advanceTimersByTime(10));
    expect([first.view.result.current, later.view.result.current]).toEqual([true, false]);
    act(() => vi.advanceTimersByTime(SETTLE_MS - 10));
    expect(later.view.result.current).toBe(true);
  });

  it("forgets an element whose card goes away before it settles", () => {
    const gone = watch();
    fire([{ target: gone.element, isIntersecting: true }]);
    gone.view.unmount();
    expect(observed.has(gone.element)).toBe(false);
    act(() => vi.advanceTimersByTime(SETTLE_MS));
    expect(gone.view.result.current).toBe(false);
  });
});
