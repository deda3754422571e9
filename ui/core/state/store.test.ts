import { describe, expect, it, vi } from "vitest";
import { createStore } from "./store";

describe("createStore", () => {
  it("notifies every subscriber on a change and none on an identical value", () => {
    const store = createStore({ n: 1 });
    const a = vi.fn();
    const b = vi.fn();
    store.subscribe(a);
    const stopB = store.subscribe(b);
    store.update((v) => ({ n: v.n + 1 }));
    expect(store.get()).toEqual({ n: 2 });
    expect([a.mock.calls.length, b.mock.calls.length]).toEqual([1, 1]);
    stopB();
    store.set(store.get());
    store.set({ n: 3 });
    expect([a.mock.calls.length, b.mock.calls.length]).toEqual([2, 1]);
  });

  it("lets a listener unsubscribe while being notified without skipping the others", () => {
    const store = createStore(0);
    const calls: string[] = [];
    const stop = store.subscribe(() => {
      calls.push("first");
      stop();
    });
    store.subscribe(() => calls.push("second"));
    store.set(1);
    store.set(2);
    expect(calls).toEqual(["first", "second", "second"]);
  });
});
