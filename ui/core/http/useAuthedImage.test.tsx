// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { deferred } from "../testing/deferred";
import { useAuthedImage } from "./useAuthedImage";

function setup() {
  const answers = new Map<string, ReturnType<typeof deferred<string | undefined>>>();
  const load = vi.fn((address: string | undefined | null) => {
    const answer = deferred<string | undefined>();
    answers.set(String(address), answer);
    return answer.promise;
  });
  const revoke = vi.fn();
  const view = renderHook(({ address }) => useAuthedImage(address, load, revoke), { initialProps: { address: "https://api.test/img/task/1" } });
  return { answers, load, revoke, view };
}

describe("useAuthedImage", () => {
  it("releases the object address when the image changes and when it goes away", async () => {
    const { answers, revoke, view } = setup();
    await act(async () => answers.get("https://api.test/img/task/1")!.resolve("blob:one"));
    expect(view.result.current).toBe("blob:one");

    view.rerender({ address: "https://api.test/img/task/2" });
    expect(revoke).toHaveBeenCalledWith("blob:one");
    expect(view.result.current).toBeUndefined();
    await act(async () => answers.get("https://api.test/img/task/2")!.resolve("blob:two"));
    expect(view.result.current).toBe("blob:two");

    view.unmount();
    expect(revoke).toHaveBeenCalledWith("blob:two");
    expect(revoke).toHaveBeenCalledTimes(2);
  });

  it("releases bytes that arrive after the image went away, and never an address it did not make", async () => {
    const { answers, revoke, view } = setup();
    view.unmount();
    await act(async () => answers.get("https://api.test/img/task/1")!.resolve("blob:late"));
    expect(revoke).toHaveBeenCalledWith("blob:late");

    const other = setup();
    await act(async () => other.answers.get("https://api.test/img/task/1")!.resolve("https://api.test/img/task/1"));
    other.view.unmount();
    expect(other.revoke).not.toHaveBeenCalled();
  });
});
