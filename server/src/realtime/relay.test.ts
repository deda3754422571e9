import { afterEach, describe, expect, it } from "vitest";
import { Client, startRelay, type Relay } from "./testClients.ts";

let relay: Relay;
const clients: Client[] = [];

async function start(options: Parameters<typeof startRelay>[0] = {}): Promise<void> {
  relay = await startRelay(options);
}

function client(token: string | undefined): Client {
  const c = new Client(relay.base, token);
  clients.push(c);
  return c;
}

/** A client of `token` that has joined `workspaceId` (on the board unless told). */
async function joined(token: string, workspaceId = "ws-a", surface?: string): Promise<Client> {
  const c = client(token);
  const answer = await c.join(workspaceId, surface);
  expect(answer.error).toBeUndefined();
  return c;
}

const pause = (ms: number) => new Promise((done) => setTimeout(done, ms));

afterEach(async () => {
  for (const c of clients.splice(0)) c.close();
  await relay?.close();
});

describe("handshake and joining", () => {
  it.each([
    ["no token", undefined],
    ["an unknown token", "tok-made-up"],
  ])("refuses a socket with %s", async (_case, token) => {
    await start();
    expect(await client(token).outcome()).toBe("refused: unauthorized");
  });

  it("answers a join with the online list, passing on only plain colours and web pictures", async () => {
    await start();
    await joined("tok-diego");
    const answer = await client("tok-olivia").join("ws-a");
    expect(answer).toEqual({
      online: [
        { userId: "u-diego", name: "Diego" },
        { userId: "u-olivia", name: "Olívia", color: "#aa3300" },
      ],
    });
  });

  it("a member of another workspace cannot join it and receives nothing from it", async () => {
    await start();
    const olivia = await joined("tok-olivia");
    const diego = await joined("tok-diego");
    const nina = client("tok-nina");
    expect(await nina.join("ws-a")).toEqual({ error: "forbidden" });
    // Whatever Nina sends for that workspace goes nowhere.
    nina.socket.emit("board:cursor", { workspaceId: "ws-a", x: 1, y: 1, surface: "board" });
    nina.socket.emit("board:cardmove", { workspaceId: "ws-a", cardId: "c1", columnKey: "DONE" });
    olivia.socket.emit("board:cursor", { workspaceId: "ws-a", x: 7, y: 8, surface: "board" });
    olivia.socket.emit("board:viewing", { workspaceId: "ws-a", cardId: "c2" });
    await diego.next("board:viewing");
    await pause(100);
    expect(nina.received).toEqual([]);
    expect(diego.events("board:cursor")).toEqual([{ userId: "u-olivia", x: 7, y: 8, kind: "m", surface: "board" }]);
    expect(diego.events("board:cardmove")).toEqual([]);
    // Nina's refused join announced nobody: Olívia heard only of Diego.
    expect(olivia.events("presence:list")).toEqual([[{ userId: "u-diego", name: "Diego" }, { userId: "u-olivia", name: "Olívia", color: "#aa3300" }]]);
    expect(diego.events("presence:list")).toEqual([]);
  });
});

describe("relaying", () => {
  it("replaces a forged user id with the sender's on every relayed event", async () => {
    await start();
    const olivia = await joined("tok-olivia");
    const diego = await joined("tok-diego");
    const forged = { userId: "u-marina", workspaceId: "ws-a" };
    diego.socket.emit("board:cursor", { ...forged, x: 1, y: 2, kind: "c", surface: "board" });
    diego.socket.emit("board:viewing", { ...forged, cardId: "c9" });
    diego.socket.emit("board:reorder", { ...forged, order: ["b", "a"] });
    diego.socket.emit("board:cardmove", { ...forged, cardId: "c9", columnKey: "DONE", status: "APPROVED" });
    await olivia.next("board:cardmove");
    expect(olivia.received.filter((r) => r.event.startsWith("board:") && r.event !== "board:snapshot")).toEqual([
      { event: "board:cursor", payload: { userId: "u-diego", x: 1, y: 2, kind: "c", surface: "board" } },
      { event: "board:viewing", payload: { userId: "u-diego", cardId: "c9" } },
      { event: "board:reorder", payload: { userId: "u-diego", order: ["b", "a"] } },
      { event: "board:cardmove", payload: { userId: "u-diego", cardId: "c9", columnKey: "DONE", status: "APPROVED" } },
    ]);
    expect(diego.events("board:cursor")).toEqual([]); // never echoed to the sender
  });

  it("sends cursors only to the same workspace and surface, and moves them with a resync", async () => {
    await start();
    const onBoard = await joined("tok-olivia", "ws-a", "board");
    const onDoc = await joined("tok-marina", "ws-a", "doc:p1");
    const sender = await joined("tok-diego", "ws-a", "board");
    sender.socket.emit("board:cursor", { workspaceId: "ws-a", x: 1, y: 1, surface: "board" });
    await onBoard.next("board:cursor");
    sender.socket.emit("board:resync", { workspaceId: "ws-a", surface: "doc:p1" });
    await sender.next("board:snapshot", () => true, 1);
    sender.socket.emit("board:cursor", { workspaceId: "ws-a", x: 2, y: 2, surface: "doc:p1" });
    await onDoc.next("board:cursor");
    await pause(100);
    expect(onBoard.events("board:cursor")).toEqual([{ userId: "u-diego", x: 1, y: 1, kind: "m", surface: "board" }]);
    expect(onDoc.events("board:cursor")).toEqual([{ userId: "u-diego", x: 2, y: 2, kind: "m", surface: "doc:p1" }]);
  });

  it("answers join and resync with a snapshot of the surface's recent cursors and the viewers, leaving out the asker's own", async () => {
    let now = 1_000_000;
    await start({ now: () => now });
    const olivia = await joined("tok-olivia");
    const marina = await joined("tok-marina", "ws-a", "doc:p1");
    olivia.socket.emit("board:cursor", { workspaceId: "ws-a", x: 4, y: 5, kind: "c", surface: "board" });
    olivia.socket.emit("board:viewing", { workspaceId: "ws-a", cardId: "c1" });
    marina.socket.emit("board:cursor", { workspaceId: "ws-a", x: 9, y: 9, surface: "doc:p1" });
    await marina.next("board:viewing");

    const diego = await joined("tok-diego");
    expect(await diego.next("board:snapshot")).toEqual({ cursors: [{ userId: "u-olivia", x: 4, y: 5, kind: "c" }], viewers: [{ userId: "u-olivia", cardId: "c1" }] });
    // Olívia's second window gets the others', not her own.
    const oliviaAgain = await joined("tok-olivia", "ws-a", "doc:p1");
    expect(await oliviaAgain.next("board:snapshot")).toEqual({ cursors: [{ userId: "u-marina", x: 9, y: 9, kind: "m" }], viewers: [{ userId: "u-olivia", cardId: "c1" }] });

    now += 12_001; // a cursor silent for longer than clients keep it is left out
    const seen = diego.received.length;
    diego.socket.emit("board:resync", { workspaceId: "ws-a", surface: "board" });
    expect(await diego.next("board:snapshot", () => true, seen)).toEqual({ cursors: [], viewers: [{ userId: "u-olivia", cardId: "c1" }] });
  });

  it("tells the workspace when the online list changes; a user with two connections stays until the last one closes", async () => {
    await start();
    const diego = await joined("tok-diego");
    const first = await joined("tok-olivia");
    await diego.next("presence:list", (list) => list.length === 2);
    const second = await joined("tok-olivia");
    first.close();
    await pause(200);
    expect(diego.events("presence:list")).toHaveLength(1);
    second.socket.emit("presence:leave", { workspaceId: "ws-a" });
    expect(await diego.next("presence:list", (list) => list.length === 1)).toEqual([{ userId: "u-diego", name: "Diego" }]);
    const third = await joined("tok-olivia");
    await diego.next("presence:list", (list) => list.length === 2, 2);
    third.close();
    await diego.next("presence:list", (list) => list.length === 1, 3);
  });
});

describe("bounds", () => {
  it("drops a socket that floods cursors, and only that one", async () => {
    await start();
    const olivia = await joined("tok-olivia");
    const flooder = await joined("tok-diego");
    const dropped = flooder.disconnected();
    for (let i = 0; i < 500; i++) flooder.socket.emit("board:cursor", { workspaceId: "ws-a", x: i, y: i, surface: "board" });
    await dropped;
    expect(olivia.events("board:cursor").length).toBeLessThan(500);
    expect(olivia.socket.connected).toBe(true);
    const marina = await joined("tok-marina");
    olivia.socket.emit("board:cursor", { workspaceId: "ws-a", x: 1, y: 1, surface: "board" });
    expect(await marina.next("board:cursor")).toEqual({ userId: "u-olivia", x: 1, y: 1, kind: "m", surface: "board" });
  });

  it("keeps a client at the 45 ms pace connected", async () => {
    await start();
    const olivia = await joined("tok-olivia");
    const diego = await joined("tok-diego");
    for (let i = 0; i < 60; i++) {
      diego.socket.emit("board:cursor", { workspaceId: "ws-a", x: i, y: 0, surface: "board" });
      await pause(45);
    }
    await olivia.next("board:cursor", (c) => c.x === 59);
    expect(diego.socket.connected).toBe(true);
  });

  it("relays no malformed event, and drops a socket that keeps sending them", async () => {
    await start();
    const olivia = await joined("tok-olivia");
    const diego = await joined("tok-diego");
    const bad = [
      { workspaceId: "ws-a", x: "10", y: 1 },
      { workspaceId: "ws-a", x: 1, y: null },
      { workspaceId: "ws-a", x: 1e308, y: 1 },
      { workspaceId: "ws-a", x: 1, y: 1, surface: "s".repeat(201) },
      "not an object",
    ];
    for (const payload of bad) diego.socket.emit("board:cursor", payload);
    diego.socket.emit("board:reorder", { workspaceId: "ws-a", order: Array.from({ length: 501 }, (_, i) => `c${i}`) });
    diego.socket.emit("board:viewing", { workspaceId: "ws-a", cardId: 42 });
    diego.socket.emit("board:cursor", { workspaceId: "ws-a", x: 3, y: 4, surface: "board" });
    expect(await olivia.next("board:cursor")).toEqual({ userId: "u-diego", x: 3, y: 4, kind: "m", surface: "board" });
    expect(olivia.events("board:reorder")).toEqual([]);
    expect(olivia.events("board:viewing")).toEqual([]);
    expect(diego.socket.connected).toBe(true);
    const dropped = diego.disconnected();
    for (let i = 0; i < 5; i++) diego.socket.emit("board:cursor", bad[0]);
    await dropped;
  });

  it("closes the connection of a message over the size limit", async () => {
    await start({ limits: { maxMessageBytes: 2048 } });
    const diego = await joined("tok-diego");
    const dropped = diego.disconnected();
    diego.socket.emit("board:reorder", { workspaceId: "ws-a", order: ["x".repeat(4096)] });
    await dropped;
  });
});
