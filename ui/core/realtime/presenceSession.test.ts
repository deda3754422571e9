import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createStore } from "../state/store";
import { EMPTY_PRESENCE, type PresenceState } from "./presenceModel";
import { PresenceSession } from "./presenceSession";
import { FakeSocket } from "./testing/fakeSocket";
import { RestingPointer } from "./presence/restingPointer";

const OLIVIA = { userId: "u-olivia", name: "Olívia Prado" };
const DIEGO = { userId: "u-diego", name: "Diego Martins", color: "#ff0000" };

let socket: FakeSocket;
let store: ReturnType<typeof createStore<PresenceState>>;
let session: PresenceSession;

function open(surface = "board"): void {
  session = new PresenceSession(socket, "ws-1", surface, store);
  socket.connect();
  socket.answerJoin({ online: [OLIVIA, DIEGO] });
  socket.take();
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(1_000_000);
  socket = new FakeSocket();
  store = createStore<PresenceState>(EMPTY_PRESENCE);
});
afterEach(() => {
  session?.close();
  vi.useRealTimers();
});

describe("joining", () => {
  it("joins with the workspace and surface on connection and takes the acknowledged online list", () => {
    session = new PresenceSession(socket, "ws-1", "doc:p1", store);
    expect(socket.sent).toEqual([]);
    socket.connect();
    expect(socket.sent).toEqual([{ event: "presence:join", payload: { workspaceId: "ws-1", surface: "doc:p1" } }]);
    socket.answerJoin({ online: [OLIVIA, { name: "no id" }, DIEGO] });
    expect(store.get().online).toEqual([OLIVIA, DIEGO]);
  });

  it("after a reconnection sends join, then the viewed id, then the last cursor", () => {
    open();
    session.emitViewing("card-7");
    session.emitCursor(10, 20);
    socket.drop();
    vi.advanceTimersByTime(3000);
    socket.take();
    socket.connect();
    expect(socket.take()).toEqual([
      { event: "presence:join", payload: { workspaceId: "ws-1", surface: "board" } },
      { event: "board:viewing", payload: { workspaceId: "ws-1", cardId: "card-7" } },
      { event: "board:cursor", payload: { workspaceId: "ws-1", x: 10, y: 20, kind: "m", surface: "board" } },
    ]);
  });

  it("ignores the answer to a join sent before the latest reconnection", () => {
    session = new PresenceSession(socket, "ws-1", "board", store);
    socket.connect();
    socket.drop();
    socket.connect();
    socket.answerJoin({ online: [OLIVIA] }); // the first connection's
    expect(store.get().online).toEqual([]);
    socket.answerJoin({ online: [OLIVIA, DIEGO] });
    expect(store.get().online).toHaveLength(2);
  });
});

describe("own cursor", () => {
  it("sends one of twenty moves within 40 ms, then the latest position once the 45 ms have passed", () => {
    open();
    for (let i = 0; i < 20; i++) {
      session.emitCursor(i, i * 2);
      vi.advanceTimersByTime(2);
    }
    expect(socket.sent.map((s) => s.payload)).toEqual([{ workspaceId: "ws-1", x: 0, y: 0, kind: "m", surface: "board" }]);
    vi.advanceTimersByTime(5);
    expect(socket.sent.map((s) => s.payload)).toEqual([
      { workspaceId: "ws-1", x: 0, y: 0, kind: "m", surface: "board" },
      { workspaceId: "ws-1", x: 19, y: 38, kind: "m", surface: "board" },
    ]);
    vi.advanceTimersByTime(1000);
    expect(socket.sent).toHaveLength(2);
  });

  it("is not queued while disconnected, so a reconnection does not flush a burst of stale positions", () => {
    open();
    socket.drop();
    for (let i = 0; i < 50; i++) {
      session.emitCursor(i, i, "c");
      vi.advanceTimersByTime(50);
    }
    expect(socket.eventsSent("board:cursor")).toEqual([]);
    socket.connect();
    expect(socket.sent.filter((s) => s.event === "board:cursor").map((s) => s.payload)).toEqual([
      { workspaceId: "ws-1", x: 49, y: 49, kind: "c", surface: "board" },
    ]);
  });
});

describe("incoming events", () => {
  it.each([
    ["the same surface", "board", true],
    ["no surface (counts as the board)", undefined, true],
    ["a document's surface", "doc:p1", false],
    ["a briefing's surface", "briefing:t1", false],
  ])("a cursor with %s is %s", (_case, surface, kept) => {
    open("board");
    socket.receive("board:cursor", { userId: DIEGO.userId, x: 5, y: 6, kind: "c", ...(surface ? { surface } : {}) });
    expect(store.get().cursors).toEqual(kept ? [{ userId: DIEGO.userId, x: 5, y: 6, kind: "c", t: 1_000_000 }] : []);
  });

  it.each([
    ["no user id", { x: 1, y: 2 }],
    ["a text for a number", { userId: "u-diego", x: "1", y: 2 }],
    ["an infinite number", { userId: "u-diego", x: 1, y: Infinity }],
  ])("a cursor with %s is ignored", (_case, payload) => {
    open();
    socket.receive("board:cursor", payload);
    expect(store.get().cursors).toEqual([]);
  });

  it("drops a cursor silent for more than 12 s within the next 1.5 s, and keeps one still moving", () => {
    open();
    socket.receive("board:cursor", { userId: OLIVIA.userId, x: 1, y: 1 });
    socket.receive("board:cursor", { userId: DIEGO.userId, x: 1, y: 1 });
    for (let elapsed = 0; elapsed < 12_000; elapsed += 1000) {
      vi.advanceTimersByTime(1000);
      socket.receive("board:cursor", { userId: DIEGO.userId, x: elapsed, y: 1 });
    }
    expect(store.get().cursors.map((c) => c.userId)).toEqual([OLIVIA.userId, DIEGO.userId]);
    vi.advanceTimersByTime(1500);
    expect(store.get().cursors.map((c) => c.userId)).toEqual([DIEGO.userId]);
  });

  it("a user leaving the online list loses cursor and viewed id at once", () => {
    open();
    socket.receive("board:cursor", { userId: DIEGO.userId, x: 1, y: 1 });
    socket.receive("board:viewing", { userId: DIEGO.userId, cardId: "card-1" });
    socket.receive("board:viewing", { userId: OLIVIA.userId, cardId: "card-2" });
    expect(store.get().viewers).toEqual({ [DIEGO.userId]: "card-1", [OLIVIA.userId]: "card-2" });
    socket.receive("presence:list", [OLIVIA]);
    expect(store.get()).toMatchObject({ online: [OLIVIA], cursors: [], viewers: { [OLIVIA.userId]: "card-2" } });
  });

  it("viewing without a card id removes the viewer; reorder and card moves become the last remote change", () => {
    open();
    socket.receive("board:viewing", { userId: DIEGO.userId, cardId: "card-1" });
    socket.receive("board:viewing", { userId: DIEGO.userId });
    expect(store.get().viewers).toEqual({});
    socket.receive("board:reorder", { order: "not a list" });
    socket.receive("board:reorder", { order: ["c", "a", "b"] });
    socket.receive("board:cardmove", { cardId: "card-1", columnKey: 3 });
    expect(store.get().remoteCardMove).toBeUndefined();
    socket.receive("board:cardmove", { cardId: "card-1", columnKey: "IN_APPROVAL", status: "IN_APPROVAL" });
    expect(store.get()).toMatchObject({
      remoteReorder: ["c", "a", "b"],
      remoteCardMove: { cardId: "card-1", columnKey: "IN_APPROVAL", status: "IN_APPROVAL", at: 1_000_000 },
    });
  });

  it("a snapshot sets its cursors (kind read as mouse unless a caret) and viewers", () => {
    open();
    socket.receive("board:snapshot", {
      cursors: [{ userId: DIEGO.userId, x: 3, y: 4, kind: "zz" }, { userId: OLIVIA.userId, x: 1, y: 2, kind: "c" }, { x: 9, y: 9 }],
      viewers: [{ userId: DIEGO.userId, cardId: "card-5" }, { userId: OLIVIA.userId }],
    });
    expect(store.get().cursors).toEqual([
      { userId: DIEGO.userId, x: 3, y: 4, kind: "m", t: 1_000_000 },
      { userId: OLIVIA.userId, x: 1, y: 2, kind: "c", t: 1_000_000 },
    ]);
    expect(store.get().viewers).toEqual({ [DIEGO.userId]: "card-5" });
  });
});

describe("a pointer at rest", () => {
  it("stays at the others while the mouse is inside the area and is gone within 13.5 s after it leaves", () => {
    open();
    const sender = new FakeSocket();
    const senderSession = new PresenceSession(sender, "ws-1", "board", createStore<PresenceState>(EMPTY_PRESENCE));
    sender.connect();
    // The server's part: pass the sender's cursors on under the sender's id.
    const relay = () => {
      for (const { event, payload } of sender.take()) if (event === "board:cursor") socket.receive(event, { ...(payload as object), userId: DIEGO.userId });
    };
    const pointer = new RestingPointer((x, y) => {
      senderSession.emitCursor(x, y);
      relay();
    });
    pointer.move(30, 40);
    for (let second = 0; second < 60; second++) {
      vi.advanceTimersByTime(1000);
      expect(store.get().cursors.map((c) => c.userId)).toEqual([DIEGO.userId]);
    }
    pointer.leave();
    vi.advanceTimersByTime(13_500);
    expect(store.get().cursors).toEqual([]);
    senderSession.close();
  });
});

describe("surface, heartbeat and closing", () => {
  it("a surface change sends a resync, clears remote cursors and forgets the own cursor", () => {
    open("board");
    session.emitCursor(5, 5);
    socket.receive("board:cursor", { userId: DIEGO.userId, x: 1, y: 1 });
    socket.take();
    session.setSurface("briefing:t1");
    expect(socket.take()).toEqual([{ event: "board:resync", payload: { workspaceId: "ws-1", surface: "briefing:t1" } }]);
    expect(store.get().cursors).toEqual([]);
    // Board cursors no longer count; the new surface's do.
    socket.receive("board:cursor", { userId: DIEGO.userId, x: 1, y: 1 });
    socket.receive("board:cursor", { userId: DIEGO.userId, x: 2, y: 2, surface: "briefing:t1" });
    expect(store.get().cursors.map((c) => c.x)).toEqual([2]);
    socket.drop();
    socket.connect();
    expect(socket.eventsSent()).toEqual(["presence:join"]);
    expect(socket.sent[0]!.payload).toEqual({ workspaceId: "ws-1", surface: "briefing:t1" });
  });

  it("repeats the viewed id every 5 s only while connected and something is viewed", () => {
    open();
    session.emitViewing("card-1");
    vi.advanceTimersByTime(10_000);
    expect(socket.eventsSent("board:viewing")).toHaveLength(3);
    socket.drop();
    vi.advanceTimersByTime(10_000);
    expect(socket.eventsSent("board:viewing")).toHaveLength(3);
    socket.connect();
    session.emitViewing(undefined);
    socket.take();
    vi.advanceTimersByTime(10_000);
    expect(socket.eventsSent("board:viewing")).toEqual([]);
  });

  it("closing says goodbye, disconnects, empties the state and stops every timer and listener", () => {
    open();
    session.emitViewing("card-1");
    socket.receive("board:cursor", { userId: DIEGO.userId, x: 1, y: 1 });
    socket.take();
    session.close();
    expect(socket.take()).toEqual([{ event: "presence:leave", payload: { workspaceId: "ws-1" } }]);
    expect(socket.disconnected).toBe(true);
    expect(socket.listenerCount()).toBe(0);
    expect(store.get()).toBe(EMPTY_PRESENCE);
    vi.advanceTimersByTime(60_000);
    session.emitCursor(1, 1);
    expect(socket.sent).toEqual([]);
    expect(vi.getTimerCount()).toBe(0);
  });
});
