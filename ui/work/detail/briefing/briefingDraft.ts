// Passes a briefing edit on once typing pauses, and once more when the editor closes with
// something not yet passed on, so closing right after typing loses nothing.

export const BRIEFING_DEBOUNCE_MS = 1000;

export interface DraftTimers {
  setTimeout(run: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

const browserTimers: DraftTimers = {
  setTimeout: (run, ms) => globalThis.setTimeout(run, ms),
  clearTimeout: (handle) => globalThis.clearTimeout(handle as ReturnType<typeof setTimeout>),
};

/** Debounces `pass` over edits; `read` is called only when the edit is passed on. */
export class BriefingDraft<T> {
  private pending: (() => T) | undefined;
  private timer: unknown;

  constructor(
    private readonly pass: (value: T) => void,
    private readonly timers: DraftTimers = browserTimers,
    private readonly delayMs = BRIEFING_DEBOUNCE_MS,
  ) {}

  /** An edit happened; `read` gives its value when it is passed on. */
  change(read: () => T): void {
    this.pending = read;
    if (this.timer !== undefined) this.timers.clearTimeout(this.timer);
    this.timer = this.timers.setTimeout(() => this.flush(), this.delayMs);
  }

  /** Passes on the unsent edit now, if there is one (the editor is closing). */
  flush(): void {
    if (this.timer !== undefined) this.timers.clearTimeout(this.timer);
    this.timer = undefined;
    const read = this.pending;
    this.pending = undefined;
    if (read) this.pass(read());
  }
}
