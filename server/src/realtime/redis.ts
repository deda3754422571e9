import { createAdapter } from "@socket.io/redis-adapter";
import { Redis } from "ioredis";
import type { ServerOptions } from "socket.io";

export interface RedisLink {
  adapter: ServerOptions["adapter"];
  close(): Promise<void>;
}

/**
 * Connects to Redis and gives socket.io's Redis adapter over it, so that several
 * server processes relay to each other's sockets. Fails when Redis does not answer.
 */
export async function connectRedisAdapter(url: string, log: (line: string) => void = console.error): Promise<RedisLink> {
  // No endless retry at start: a wrong address should stop the server, not hang it.
  const pub = new Redis(url, { lazyConnect: true, maxRetriesPerRequest: 3 });
  const sub = pub.duplicate();
  for (const client of [pub, sub]) client.on("error", (error: Error) => log(`[realtime] redis: ${error.message}`));
  try {
    await Promise.all([pub.connect(), sub.connect()]);
  } catch (error) {
    pub.disconnect();
    sub.disconnect();
    throw new Error(`Redis at ${redact(url)} did not answer: ${(error as Error).message}`);
  }
  return {
    adapter: createAdapter(pub, sub),
    async close() {
      await Promise.allSettled([pub.quit(), sub.quit()]);
    },
  };
}

/** The address without its password, for messages. */
export function redact(url: string): string {
  try {
    const parsed = new URL(url);
    if (parsed.password) parsed.password = "***";
    return parsed.toString();
  } catch {
    return "(an invalid address)";
  }
}
