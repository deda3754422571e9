import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { DebouncedSaver, type SaveStatus } from "./saver";

function setup(send = vi.fn(async (_kind: string, _pageId: string, _value: string) => undefined)) {
  const statuses: [string, string, SaveStatus][] = [];
  const saver = new DebouncedSaver<"title" | "canonical", string>({
    delayMs: 800,
    send,
    onStatus: (kind, pageId, status) => statuses.push([kind, pageId, status]),
  });
  return { saver, send, statuses };
}

describe("debounced page saves", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("two edits 500 ms apart make one save, 800 ms after the second, with the last value", async () => {
    const { saver, send, statuses } = setup();
    saver.schedule("canonical", "p1", "first");
    await vi.advanceTimersByTimeAsync(500);
    saver.schedule("canonical", "p1", "second");
    await vi.advanceTimersByTimeAsync(799);
    expect(send).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(send.mock.calls).toEqual([["canonical", "p1", "second"]]);
    expect(statuses.at(-1)).toEqual(["canonical", "p1", "saved"]);
  });

  it("each kind has its own timer", async () => {
    const { saver, send } = setup();
    saver.schedule("title", "p1", "T");
    await vi.advanceTimersByTimeAsync(400);
    saver.schedule("canonical", "p1", "C");
    await vi.advanceTimersByTimeAsync(400);
    expect(send.mock.calls).toEqual([["title", "p1", "T"]]);
    await vi.advanceTimersByTimeAsync(400);
    expect(send.mock.calls).toEqual([["title", "p1", "T"], ["canonical", "p1", "C"]]);
  });

  it("leaving the page flushes at once, addressed to the page where the edit was made", async () => {
    const { saver, send } = setup();
    saver.schedule("canonical", "p1", "edit on p1");
    await vi.advanceTimersByTimeAsync(300);
    saver.flushAll();
    expect(send.mock.calls).toEqual([["canonical", "p1", "edit on p1"]]);
    await vi.advanceTimersByTimeAsync(2000);
    expect(send).toHaveBeenCalledTimes(1);
  });

  it("an edit on another page sends the first page's pending edit at once instead of dropping it", async () => {
    const { saver, send } = setup();
    saver.schedule("canonical", "p1", "a");
    saver.schedule("canonical", "p2", "b");
    expect(send.mock.calls).toEqual([["canonical", "p1", "a"]]);
    await vi.advanceTimersByTimeAsync(800);
    expect(send.mock.calls).toEqual([["canonical", "p1", "a"], ["canonical", "p2", "b"]]);
  });

  it("a failed save reports an error; a save that resolves while a newer edit waits leaves the status pending", async () => {
    let fail = true;
    let release: () => void = () => undefined;
    const send = vi.fn((_k: string, _p: string, _v: string) =>
      fail ? Promise.reject(new Error("offline")) : new Promise<undefined>((done) => (release = () => done(undefined))),
    );
    const { saver, statuses } = setup(send);
    saver.schedule("canonical", "p1", "x");
    await vi.advanceTimersByTimeAsync(800);
    expect(statuses.at(-1)).toEqual(["canonical", "p1", "error"]);

    fail = false;
    saver.schedule("canonical", "p1", "y");
    await vi.advanceTimersByTimeAsync(800);
    saver.schedule("canonical", "p1", "z");
    release();
    await vi.advanceTimersByTimeAsync(0);
    expect(statuses.at(-1)).toEqual(["canonical", "p1", "pending"]);
  });
});
