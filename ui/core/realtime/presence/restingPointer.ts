import { browserClock, type PresenceClock } from "../presenceSession";

/** A pointer at rest is sent again this often, so that it does not expire at the others (12 s). */
export const RESTING_POINTER_MS = 5000;

/**
 * Sends the own mouse position: every move, and the last one again every 5 s
 * while the mouse stays inside the area; leaving the area stops the repeats.
 */
export class RestingPointer {
  private last: { x: number; y: number } | undefined;
  private repeat: unknown;

  constructor(
    private readonly send: (x: number, y: number) => void,
    private readonly clock: PresenceClock = browserClock,
  ) {}

  move(x: number, y: number): void {
    this.last = { x, y };
    this.send(x, y);
    if (this.repeat === undefined) {
      this.repeat = this.clock.setInterval(() => {
        if (this.last) this.send(this.last.x, this.last.y);
      }, RESTING_POINTER_MS);
    }
  }

  leave(): void {
    if (this.repeat !== undefined) this.clock.clearInterval(this.repeat);
    this.repeat = undefined;
  }
}
