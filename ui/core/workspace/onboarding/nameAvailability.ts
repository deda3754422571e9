import type { NameCheckAnswer } from "../types";

/** What the onboarding page knows about the typed name. */
export type Availability =
  | { status: "idle" }
  | { status: "checking"; name: string }
  | { status: "taken"; name: string; existing: string }
  | { status: "available"; name: string }
  /** The check failed: nothing is claimed, the server decides when the workspace is created. */
  | { status: "unknown"; name: string };

export interface Timers {
  set(callback: () => void, ms: number): unknown;
  clear(handle: unknown): void;
}

const pageTimers: Timers = {
  set: (callback, ms) => setTimeout(callback, ms),
  clear: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
};

export const NAME_CHECK_DELAY_MS = 350;
export const NAME_MIN_LENGTH = 2;

const IDLE: Availability = { status: "idle" };

function longEnough(name: string): boolean {
  return Array.from(name).length >= NAME_MIN_LENGTH;
}

/**
 * Asks the server whether a workspace name is free, 350 ms after the last change.
 * A newer change cancels the pending check, and an answer that arrives after a
 * newer change is dropped, so the line always speaks of the name in the field.
 */
export class NameAvailabilityCheck {
  private pending: unknown = undefined;
  private ticket = 0;

  constructor(
    private readonly check: (name: string) => Promise<NameCheckAnswer>,
    private readonly onChange: (availability: Availability) => void,
    private readonly timers: Timers = pageTimers,
  ) {}

  /** The trimmed name to check, or undefined when the current choice checks no name. */
  update(name: string | undefined): void {
    this.cancel();
    if (name === undefined || !longEnough(name)) {
      this.onChange(IDLE);
      return;
    }
    // Waiting counts as checking: the create button stays off until the answer.
    this.onChange({ status: "checking", name });
    const ticket = this.ticket;
    this.pending = this.timers.set(() => {
      this.pending = undefined;
      this.check(name).then(
        (answer) => {
          if (ticket !== this.ticket) return;
          this.onChange(answer?.taken ? { status: "taken", name, existing: answer.name || name } : { status: "available", name });
        },
        () => {
          if (ticket === this.ticket) this.onChange({ status: "unknown", name });
        },
      );
    }, NAME_CHECK_DELAY_MS);
  }

  /** Drops the pending check and any answer still on its way. */
  cancel(): void {
    this.ticket++;
    if (this.pending !== undefined) this.timers.clear(this.pending);
    this.pending = undefined;
  }
}

/** The create button: a name of at least two characters that is neither being checked nor taken. */
export function canCreate(name: string, availability: Availability): boolean {
  return longEnough(name) && availability.status !== "checking" && availability.status !== "taken";
}
