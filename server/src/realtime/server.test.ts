// The relay as the API server wires it: real sessions and real memberships.
import type { AddressInfo } from "node:net";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { makeHarness, type Harness } from "../testing/harness.ts";
import { Client } from "./testClients.ts";

let h: Harness;
let base: string;
const clients: Client[] = [];

beforeEach(async () => {
  h = await makeHarness();
  await h.server.app.listen({ port: 0, host: "127.0.0.1" });
  base = `http://127.0.0.1:${(h.server.app.server.address() as AddressInfo).port}`;
});
afterEach(async () => {
  for (const c of clients.splice(0)) c.close();
  await h.server.io.close();
  await h.close();
});

function open(token: string | undefined): Client {
  const c = new Client(base, token);
  clients.push(c);
  return c;
}

describe("realtime on the API server", () => {
  it("refuses a socket without a live session", async () => {
    expect(await open(undefined).outcome()).toBe("refused: unauthorized");
    expect(await open("made-up").outcome()).toBe("refused: unauthorized");
  });

  it("lets members join only their own workspaces, named as in their profile", async () => {
    const { token: designer } = await h.signIn("diego@aurora.test", "Aurora#Design1");
    const { token: owner } = await h.signIn("olivia@aurora.test", "Aurora#Dono1");
    expect(await open(designer).join("ws-solar")).toEqual({ error: "forbidden" });
    expect(await open(owner).join("ws-solar")).toEqual({ online: [{ userId: "user-olivia", name: "Olívia Prado" }] });
    expect((await open(designer).join("ws-aurora")).online).toEqual([{ userId: "user-diego", name: "Diego Martins" }]);
  });

  it("drops a user's sockets when they sign out everywhere", async () => {
    const { token } = await h.signIn("olivia@aurora.test", "Aurora#Dono1");
    const socket = open(token);
    expect(await socket.outcome()).toBe("connected");
    const closed = socket.disconnected();
    await h.call("POST", "/auth/logout", { token, body: {} });
    await closed;
    expect(await open(token).outcome()).toBe("refused: unauthorized");
  });
});
