// Test helpers: a relay on a bare HTTP server with made-up sessions, and socket.io clients that record what they get.
import { createServer } from "node:http";
import type { AddressInfo } from "node:net";
import type { Server } from "socket.io";
import { io as connect, type Socket } from "socket.io-client";
import { attachRealtime, type RealtimeOptions, type RealtimeUser } from "./relay.ts";

export const USERS: Record<string, RealtimeUser> = {
  "tok-olivia": { id: "u-olivia", name: "Olívia", cursorColor: "#aa3300", avatarUrl: "javascript:alert(1)" },
  "tok-diego": { id: "u-diego", name: "Diego", cursorColor: "url(https://evil.test/)" },
  "tok-marina": { id: "u-marina", name: "Marina" },
  "tok-nina": { id: "u-nina", name: "Nina" },
};
/** Nina belongs to another workspace. */
export const MEMBERS: Record<string, string[]> = { "ws-a": ["u-olivia", "u-diego", "u-marina"], "ws-b": ["u-nina"] };

export interface Relay {
  io: Server;
  base: string;
  close(): Promise<void>;
}

export async function startRelay(options: RealtimeOptions = {}): Promise<Relay> {
  const http = createServer();
  const io = attachRealtime(
    http,
    {
      userForToken: async (token) => USERS[token],
      isMember: async (userId, workspaceId) => MEMBERS[workspaceId]?.includes(userId) ?? false,
    },
    { log: () => undefined, ...options },
  );
  await new Promise<void>((done) => http.listen(0, "127.0.0.1", done));
  return {
    io,
    base: `http://127.0.0.1:${(http.address() as AddressInfo).port}`,
    close: () => new Promise<void>((done) => void io.close(() => done())),
  };
}

/** A client socket that keeps every event it receives, in order. */
export class Client {
  readonly socket: Socket;
  readonly received: { event: string; payload: unknown }[] = [];
  private waiters: (() => void)[] = [];

  constructor(base: string, token: string | undefined) {
    this.socket = connect(`${base}/chat`, {
      path: "/socket.io",
      transports: ["websocket"],
      auth: token === undefined ? {} : { token },
      reconnection: false,
      forceNew: true,
    });
    this.socket.onAny((event: string, payload: unknown) => {
      this.received.push({ event, payload });
      for (const wake of this.waiters.splice(0)) wake();
    });
  }

  /** "connected", or "refused: " and the server's reason. */
  outcome(): Promise<string> {
    return new Promise((done) => {
      if (this.socket.connected) return done("connected");
      this.socket.once("connect", () => done("connected"));
      this.socket.once("connect_error", (error) => done(`refused: ${error.message}`));
    });
  }

  async join(workspaceId: string, surface?: string): Promise<{ online?: { userId: string; name: string; color?: string; avatarUrl?: string }[]; error?: string }> {
    await this.outcome();
    return this.socket.timeout(5000).emitWithAck("presence:join", { workspaceId, ...(surface ? { surface } : {}) });
  }

  /** Waits for the first event named `event` (after `from`) matching `test`. */
  // eslint-disable-next-line @typescript-eslint/no-explicit-any -- payloads of every event kind; tests read the fields they expect
  async next(event: string, test: (payload: any) => boolean = () => true, from = 0): Promise<any> {
    const deadline = Date.now() + 5000;
    for (;;) {
      const found = this.received.slice(from).find((r) => r.event === event && test(r.payload));
      if (found) return found.payload;
      if (Date.now() > deadline) throw new Error(`no "${event}" arrived; got ${JSON.stringify(this.received)}`);
      await new Promise<void>((wake) => {
        this.waiters.push(wake);
        setTimeout(wake, 100);
      });
    }
  }

  events(event: string): unknown[] {
    return this.received.filter((r) => r.event === event).map((r) => r.payload);
  }

  disconnected(): Promise<void> {
    return new Promise((done) => (this.socket.disconnected ? done() : this.socket.once("disconnect", () => done())));
  }

  close(): void {
    this.socket.close();
  }
}
