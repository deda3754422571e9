// Debounced saves of an open page: one timer per kind of change, restarted on every change, and
// each save addressed to the page that was open when it was scheduled.

export type SaveStatus = "idle" | "pending" | "saved" | "error";

export interface Timers {
  set(run: () => void, ms: number): unknown;
  clear(handle: unknown): void;
}

const browserTimers: Timers = {
  set: (run, ms) => setTimeout(run, ms),
  clear: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
};

export interface SaverOptions<K extends string, V> {
  /** One delay for every kind, or one per kind. */
  delayMs: number | Record<K, number>;
  /** Sends one save; a rejection is reported as status "error". */
  send: (kind: K, pageId: string, value: V) => Promise<unknown>;
  /** Every status change, with the page the save belongs to. */
  onStatus?: (kind: K, pageId: string, status: SaveStatus) => void;
  timers?: Timers;
}

interface Pending<V> {
  pageId: string;
  value: V;
  handle: unknown;
}

export class DebouncedSaver<K extends string, V> {
  private readonly pending = new Map<K, Pending<V>>();
  private readonly timers: Timers;

  constructor(private readonly options: SaverOptions<K, V>) {
    this.timers = options.timers ?? browserTimers;
  }

  /**
   * Schedules a save of `value` for `pageId`, replacing any pending one of the same kind.
   * A pending save of that kind for another page is sent at once first, so it is never lost.
   */
  schedule(kind: K, pageId: string, value: V): void {
    const before = this.pending.get(kind);
    if (before) {
      this.timers.clear(before.handle);
      if (before.pageId !== pageId) this.sendNow(kind, before);
    }
    const delay = typeof this.options.delayMs === "number" ? this.options.delayMs : this.options.delayMs[kind];
    const handle = this.timers.set(() => this.flush(kind), delay);
    this.pending.set(kind, { pageId, value, handle });
    this.options.onStatus?.(kind, pageId, "pending");
  }

  /** Whether a save of that kind is waiting. */
  isPending(kind: K): boolean {
    return this.pending.has(kind);
  }

  /** Sends the pending save of that kind now (nothing when none waits). */
  flush(kind: K): void {
    const entry = this.pending.get(kind);
    if (!entry) return;
    this.timers.clear(entry.handle);
    this.sendNow(kind, entry);
  }

  /** Sends every pending save now: the page is being left. */
  flushAll(): void {
    for (const kind of [...this.pending.keys()]) this.flush(kind);
  }

  /** Drops a pending save without sending it. */
  cancel(kind: K): void {
    const entry = this.pending.get(kind);
    if (!entry) return;
    this.timers.clear(entry.handle);
    this.pending.delete(kind);
  }

  private sendNow(kind: K, entry: Pending<V>): void {
    if (this.pending.get(kind) === entry) this.pending.delete(kind);
    const { pageId, value } = entry;
    let sent: Promise<unknown>;
    try {
      sent = this.options.send(kind, pageId, value);
    } catch (error) {
      sent = Promise.reject(error);
    }
    sent.then(
      () => {
        // A newer change of the same page is already waiting: it owns the status.
        if (this.pending.get(kind)?.pageId !== pageId) this.options.onStatus?.(kind, pageId, "saved");
      },
      () => {
        if (this.pending.get(kind)?.pageId !== pageId) this.options.onStatus?.(kind, pageId, "error");
      },
    );
  }
}
