// One worker of simulated presence clients: joins, waits for "go" on stdin, sends a cursor
// every 45 ms for the given seconds while timing every cursor it receives, then prints a
// latency histogram as one JSON line. x carries the send time in ms since the run's shared
// start (`--epoch`), small enough to pass the relay's bounds on coordinates.
import { createInterface } from "node:readline";
import { parseArgs } from "node:util";
import { io, type Socket } from "socket.io-client";
import { BUCKET_MS, BUCKETS } from "./histogram.ts";

const { values } = parseArgs({
  options: {
    urls: { type: "string" },
    tokens: { type: "string" },
    first: { type: "string" },
    count: { type: "string" },
    seconds: { type: "string" },
    workspace: { type: "string" },
    epoch: { type: "string" },
  },
});
const urls = values.urls!.split(",");
const tokens = values.tokens!.split(",");
const first = Number(values.first);
const count = Number(values.count);
const seconds = Number(values.seconds);
const workspaceId = values.workspace!;

const histogram = new Array<number>(BUCKETS).fill(0);
let sent = 0;
let received = 0;
let recording = false;
const epoch = Number(values.epoch);
const clock = () => performance.timeOrigin + performance.now() - epoch;

async function open(index: number): Promise<Socket> {
  const socket = io(`${urls[index % urls.length]}/chat`, {
    path: "/socket.io",
    transports: ["websocket"],
    auth: { token: tokens[index % tokens.length] },
    reconnection: false,
    forceNew: true,
  });
  await new Promise<void>((done, fail) => {
    socket.once("connect", () => done());
    socket.once("connect_error", fail);
  });
  const answer = (await socket.timeout(10_000).emitWithAck("presence:join", { workspaceId, surface: "board" })) as { error?: string };
  if (answer.error) throw new Error(`join refused: ${answer.error}`);
  socket.on("board:cursor", (cursor: { x: number }) => {
    if (!recording) return;
    received++;
    const ms = clock() - cursor.x;
    histogram[Math.min(BUCKETS - 1, Math.max(0, Math.floor(ms / BUCKET_MS)))]!++;
  });
  return socket;
}

async function main(): Promise<void> {
  const sockets: Socket[] = [];
  for (let i = 0; i < count; i++) sockets.push(await open(first + i));
  let dropped = 0;
  for (const socket of sockets) socket.on("disconnect", () => dropped++);
  console.log("ready");
  const lines = createInterface({ input: process.stdin });
  await new Promise<void>((done) => lines.once("line", () => done()));
  recording = true;
  const timers = sockets.map((socket, i) =>
    // Spread the clients over the interval, as real people are not in step.
    setTimeout(() => {
      timers[i] = setInterval(() => {
        sent++;
        socket.emit("board:cursor", { workspaceId, x: clock(), y: first + i, kind: "m", surface: "board" });
      }, 45);
    }, (i * 45) / count),
  );
  await new Promise((done) => setTimeout(done, seconds * 1000));
  for (const timer of timers) clearInterval(timer);
  await new Promise((done) => setTimeout(done, 1000)); // let the last ones arrive
  recording = false;
  console.log(JSON.stringify({ sent, received, dropped, histogram }));
  for (const socket of sockets) socket.close();
  process.exit(0);
}

main().catch((error: unknown) => {
  console.error(error);
  process.exit(1);
});
