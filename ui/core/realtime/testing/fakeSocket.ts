import type { PresenceSocket } from "../presenceSession";

type Listener = (...args: unknown[]) => void;

/** A socket.io client stand-in: records what is sent and lets a test play the server. */
export class FakeSocket implements PresenceSocket {
  connected = false;
  disconnected = false;
  /** Every emit, in order: the event and its first argument. */
  sent: { event: string; payload: unknown }[] = [];
  private readonly acks: ((answer: unknown) => void)[] = [];
  private readonly handlers = new Map<string, Set<Listener>>();

  on(event: string, listener: Listener): this {
    if (!this.handlers.has(event)) this.handlers.set(event, new Set());
    this.handlers.get(event)!.add(listener);
    return this;
  }

  off(event: string, listener: Listener): this {
    this.handlers.get(event)?.delete(listener);
    return this;
  }

  emit(event: string, ...args: unknown[]): this {
    const last = args.at(-1);
    if (typeof last === "function") this.acks.push(last as (answer: unknown) => void);
    this.sent.push({ event, payload: args[0] });
    return this;
  }

  disconnect(): this {
    this.connected = false;
    this.disconnected = true;
    return this;
  }

  // The server's side.
  connect(): void {
    this.connected = true;
    this.receive("connect");
  }

  drop(): void {
    this.connected = false;
    this.receive("disconnect", "transport close");
  }

  receive(event: string, ...args: unknown[]): void {
    for (const listener of [...(this.handlers.get(event) ?? [])]) listener(...args);
  }

  /** Answers the oldest join still waiting. */
  answerJoin(answer: unknown): void {
    this.acks.shift()?.(answer);
  }

  listenerCount(): number {
    return [...this.handlers.values()].reduce((sum, set) => sum + set.size, 0);
  }

  eventsSent(name?: string): string[] {
    return this.sent.filter((s) => name === undefined || s.event === name).map((s) => s.event);
  }

  take(): { event: string; payload: unknown }[] {
    return this.sent.splice(0);
  }
}
