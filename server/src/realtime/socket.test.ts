import type { AddressInfo } from "node:net";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { io as connect, type Socket } from "socket.io-client";
import { makeHarness, type Harness } from "../testing/harness.ts";

let h: Harness;
let base: string;
const sockets: Socket[] = [];

beforeEach(async () => {
  h = await makeHarness();
  await h.server.app.listen({ port: 0, host: "127.0.0.1" });
  base = `http://127.0.0.1:${(h.server.app.server.address() as AddressInfo).port}`;
});
afterEach(async () => {
  for (const socket of sockets.splice(0)) socket.close();
  await h.server.io.close();
  await h.close();
});

function open(token: unknown): Socket {
  const socket = connect(`${base}/chat`, { path: "/socket.io", transports: ["websocket"], auth: { token }, reconnection: false });
  sockets.push(socket);
  return socket;
}

function outcome(socket: Socket): Promise<string> {
  return new Promise((done) => {
    socket.once("connect", () => done("connected"));
    socket.once("connect_error", (error) => done(`refused: ${error.message}`));
  });
}

describe("realtime connection", () => {
  it.each([["no token", undefined], ["an unknown token", "made-up"]])("refuses a socket with %s", async (_case, token) => {
    expect(await outcome(open(token))).toBe("refused: unauthorized");
  });

  it("accepts a live session and drops it when the user signs out everywhere", async () => {
    const { token } = await h.signIn("olivia@aurora.test", "Aurora#Dono1");
    const socket = open(token);
    expect(await outcome(socket)).toBe("connected");
    const closed = new Promise((done) => socket.once("disconnect", done));
    await h.call("POST", "/auth/logout", { token, body: {} });
    await closed;
    expect(await outcome(open(token))).toBe("refused: unauthorized");
  });
});
