// Two relays sharing a real redis-server, as two server processes would.
import { spawn, spawnSync, type ChildProcess } from "node:child_process";
import { createServer } from "node:net";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { Redis } from "ioredis";
import { parseLaunchOptions } from "../options.ts";
import { connectRedisAdapter, redact, type RedisLink } from "./redis.ts";
import { Client, startRelay, type Relay } from "./testClients.ts";

let redisServer: ChildProcess | undefined;
let url: string;
const links: RedisLink[] = [];
const relays: Relay[] = [];
const clients: Client[] = [];

async function freePort(): Promise<number> {
  const probe = createServer();
  await new Promise<void>((done) => probe.listen(0, "127.0.0.1", done));
  const port = (probe.address() as { port: number }).port;
  await new Promise((done) => probe.close(done));
  return port;
}

async function startRedis(): Promise<void> {
  if (spawnSync("redis-server", ["--version"]).error) {
    throw new Error("redis-server is not installed: these tests need it (Debian package redis-server; scripts/setup.sh installs it)");
  }
  const port = await freePort();
  url = `redis://127.0.0.1:${port}`;
  redisServer = spawn("redis-server", ["--port", String(port), "--bind", "127.0.0.1", "--save", "", "--appendonly", "no"], { stdio: "ignore" });
  const deadline = Date.now() + 10_000;
  for (;;) {
    const probe = new Redis(url, { lazyConnect: true, retryStrategy: () => null, maxRetriesPerRequest: 0 });
    probe.on("error", () => undefined);
    try {
      await probe.connect();
      await probe.ping();
      return;
    } catch (error) {
      if (Date.now() > deadline) throw new Error(`redis-server did not answer on ${url}: ${String(error)}`);
      await new Promise((done) => setTimeout(done, 100));
    } finally {
      probe.disconnect();
    }
  }
}

async function relayOnRedis(): Promise<Relay> {
  const link = await connectRedisAdapter(url, () => undefined);
  links.push(link);
  const relay = await startRelay({ adapter: link.adapter });
  relays.push(relay);
  return relay;
}

function client(relay: Relay, token: string): Client {
  const c = new Client(relay.base, token);
  clients.push(c);
  return c;
}

beforeAll(startRedis, 20_000);
afterAll(async () => {
  for (const c of clients) c.close();
  for (const relay of relays) await relay.close();
  for (const link of links) await link.close();
  redisServer?.kill();
});

describe("two server processes sharing Redis", () => {
  it("share the online list, relay cursors between their clients, and snapshot each other's", async () => {
    const one = await relayOnRedis();
    const two = await relayOnRedis();
    const olivia = client(one, "tok-olivia");
    expect((await olivia.join("ws-a")).online?.map((e) => e.userId)).toEqual(["u-olivia"]);
    const diego = client(two, "tok-diego");
    expect((await diego.join("ws-a")).online?.map((e) => e.userId)).toEqual(["u-diego", "u-olivia"]);
    expect((await olivia.next("presence:list")).map((e: { userId: string }) => e.userId)).toEqual(["u-diego", "u-olivia"]);

    olivia.socket.emit("board:cursor", { workspaceId: "ws-a", userId: "u-marina", x: 12, y: 34, surface: "board" });
    expect(await diego.next("board:cursor")).toEqual({ userId: "u-olivia", x: 12, y: 34, kind: "m", surface: "board" });
    diego.socket.emit("board:viewing", { workspaceId: "ws-a", cardId: "c1" });
    expect(await olivia.next("board:viewing")).toEqual({ userId: "u-diego", cardId: "c1" });

    const marina = client(two, "tok-marina");
    await marina.join("ws-a");
    expect(await marina.next("board:snapshot")).toEqual({
      cursors: [{ userId: "u-olivia", x: 12, y: 34, kind: "m" }],
      viewers: [{ userId: "u-diego", cardId: "c1" }],
    });

    // A member of another workspace on either process hears nothing.
    const nina = client(one, "tok-nina");
    expect(await nina.join("ws-a")).toEqual({ error: "forbidden" });

    olivia.close();
    expect((await diego.next("presence:list", (list) => list.length === 2, 0)).map((e: { userId: string }) => e.userId)).toEqual(["u-diego", "u-marina"]);
    expect(nina.received).toEqual([]);
  }, 20_000);
});

describe("the Redis setting", () => {
  it.each([
    ["no setting", [], {}, undefined],
    ["--redis", ["--redis", "redis://127.0.0.1:6390"], {}, "redis://127.0.0.1:6390"],
    ["the environment", [], { TALVORA_REDIS_URL: "redis://cache.internal:6379" }, "redis://cache.internal:6379"],
    ["--redis over the environment", ["--redis", "rediss://a:1"], { TALVORA_REDIS_URL: "redis://b:2" }, "rediss://a:1"],
  ])("%s", (_case, argv, env, expected) => {
    expect(parseLaunchOptions(argv, { HOME: "/tmp", ...env }).redisUrl).toBe(expected);
  });

  it("refuses an address that is not redis:// and never echoes it", () => {
    expect(() => parseLaunchOptions(["--redis", "http://user:secret@host"], { HOME: "/tmp" })).toThrow(/^invalid Redis address: redis:\/\/HOST:PORT expected$/);
    expect(redact("redis://user:secret@host:6379")).toBe("redis://user:***@host:6379");
  });

  it("a server cannot start on a Redis that does not answer", async () => {
    await expect(connectRedisAdapter(`redis://127.0.0.1:${await freePort()}`, () => undefined)).rejects.toThrow(/did not answer/);
  });
});
