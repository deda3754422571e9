import type { HostInternals } from "./internals";

// The host numbers every packet of a channel, and the packets can reach the
// page out of order (each is a separate script evaluation queued from a
// worker). The page hands messages on strictly by index.

/** One packet as the host sends it: a message, or the end marker after the last one. */
export type ChannelPacket = { index: number; message: unknown } | { index: number; end: unknown };

export interface SequencerStep {
  /** Messages now due, in index order. */
  deliver: unknown[];
  /** True once every message up to the end marker has been delivered. */
  ended: boolean;
}

function isPacket(value: unknown): value is ChannelPacket {
  if (value === null || typeof value !== "object") return false;
  const index = (value as { index?: unknown }).index;
  return typeof index === "number" && Number.isInteger(index) && index >= 0 && ("message" in value || "end" in value);
}

/** Puts numbered packets back in order, holding early ones until their turn. */
export class ChannelSequencer {
  private next = 0;
  private ended = false;
  private readonly early = new Map<number, ChannelPacket>();

  get isEnded(): boolean {
    return this.ended;
  }

  /** Accepts one packet; malformed, repeated and post-end packets are dropped. */
  push(packet: unknown): SequencerStep {
    const deliver: unknown[] = [];
    if (this.ended || !isPacket(packet) || packet.index < this.next) return { deliver, ended: this.ended };
    // The first copy of an index wins: a repeat never replaces a held packet.
    if (!this.early.has(packet.index)) this.early.set(packet.index, packet);
    for (let due = this.early.get(this.next); due !== undefined; due = this.early.get(this.next)) {
      this.early.delete(this.next);
      this.next += 1;
      if ("end" in due) {
        this.ended = true;
        this.early.clear();
        break;
      }
      deliver.push(due.message);
    }
    return { deliver, ended: this.ended };
  }
}

/** The text by which a channel travels inside an operation's arguments. */
export const CHANNEL_PREFIX = "__CHANNEL__:";

/**
 * A stream of messages from the host for one operation (download progress).
 * Pass it as an argument; it serialises itself as its callback id.
 */
export class Channel<T = unknown> {
  readonly id: number;
  private readonly sequencer = new ChannelSequencer();

  constructor(
    private readonly internals: HostInternals,
    private readonly onMessage: (message: T) => void,
  ) {
    this.id = internals.transformCallback((packet) => this.receive(packet));
  }

  /** Drops the callback; later packets are ignored by the bridge. */
  close(): void {
    this.internals.unregisterCallback(this.id);
  }

  toJSON(): string {
    return `${CHANNEL_PREFIX}${this.id}`;
  }

  private receive(packet: unknown): void {
    const step = this.sequencer.push(packet);
    for (const message of step.deliver) this.onMessage(message as T);
    if (step.ended) this.close();
  }
}
