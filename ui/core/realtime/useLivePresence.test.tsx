// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, cleanup, renderHook } from "@testing-library/react";
import { useLivePresence, type LivePresenceOptions } from "./useLivePresence";
import { FakeSocket } from "./testing/fakeSocket";

let sockets: FakeSocket[];
const options: LivePresenceOptions = {
  openConnection: () => {
    const socket = new FakeSocket();
    sockets.push(socket);
    return socket;
  },
};

beforeEach(() => {
  vi.useFakeTimers();
  sockets = [];
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("useLivePresence", () => {
  it("opens no connection without a workspace or without a session, and stays empty", () => {
    const { result, rerender } = renderHook(({ ws, opts }) => useLivePresence(ws, "board", opts), {
      initialProps: { ws: undefined as string | undefined, opts: options },
    });
    expect(sockets).toHaveLength(0);
    rerender({ ws: "ws-1", opts: { openConnection: () => undefined } });
    expect(result.current.online).toEqual([]);
    result.current.emitCursor(1, 2); // nothing to send on, and no failure
  });

  it("joins on connection, follows the surface, moves to a new connection with the workspace and closes on unmount", () => {
    const { result, rerender, unmount } = renderHook(({ ws, surface }) => useLivePresence(ws, surface, options), {
      initialProps: { ws: "ws-1", surface: "board" },
    });
    const first = sockets[0]!;
    act(() => first.connect());
    act(() => first.answerJoin({ online: [{ userId: "u-2", name: "Diego" }] }));
    expect(result.current.online).toEqual([{ userId: "u-2", name: "Diego" }]);

    rerender({ ws: "ws-1", surface: "doc:p1" });
    expect(sockets).toHaveLength(1);
    expect(first.sent.at(-1)).toEqual({ event: "board:resync", payload: { workspaceId: "ws-1", surface: "doc:p1" } });

    rerender({ ws: "ws-2", surface: "doc:p1" });
    expect(first.sent.at(-1)).toEqual({ event: "presence:leave", payload: { workspaceId: "ws-1" } });
    expect(first.disconnected).toBe(true);
    expect(result.current.online).toEqual([]);
    const second = sockets[1]!;
    act(() => second.connect());
    expect(second.sent[0]).toEqual({ event: "presence:join", payload: { workspaceId: "ws-2", surface: "doc:p1" } });

    act(() => result.current.emitCardMove("card-1", "DONE", undefined));
    expect(second.sent.at(-1)).toEqual({ event: "board:cardmove", payload: { workspaceId: "ws-2", cardId: "card-1", columnKey: "DONE", status: null } });
    unmount();
    expect(second.disconnected).toBe(true);
  });

  it("goes live once a connection opened later arrives, and drops one that arrives after the view left", async () => {
    const pending: ((socket: FakeSocket) => void)[] = [];
    const later: LivePresenceOptions = { openConnection: () => new Promise<FakeSocket>((open) => pending.push(open)) };
    const live = renderHook(() => useLivePresence("ws-1", "board", later));
    // What the view shows before its connection exists is told once it does.
    live.result.current.emitViewing("card-7");
    const first = new FakeSocket();
    await act(async () => pending[0]!(first));
    act(() => first.connect());
    expect(first.sent).toContainEqual({ event: "presence:join", payload: { workspaceId: "ws-1", surface: "board" } });
    act(() => first.answerJoin({ online: [{ userId: "u-2", name: "Diego" }] }));
    expect(first.sent).toContainEqual({ event: "board:viewing", payload: { workspaceId: "ws-1", cardId: "card-7" } });
    expect(live.result.current.online).toEqual([{ userId: "u-2", name: "Diego" }]);
    live.unmount();
    expect(first.disconnected).toBe(true);

    const left = renderHook(() => useLivePresence("ws-1", "board", later));
    left.unmount();
    const late = new FakeSocket();
    await act(async () => pending[1]!(late));
    act(() => late.connect());
    expect(late.disconnected).toBe(true);
    expect(late.sent).toEqual([]);
  });
});
