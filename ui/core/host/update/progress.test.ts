import { describe, expect, it } from "vitest";
import { advanceProgress, INDETERMINATE, NOT_STARTED } from "./progress";
import type { DownloadEvent } from "./updater";

const started = (contentLength?: number | null): DownloadEvent => ({
  event: "Started",
  data: contentLength === undefined ? {} : { contentLength },
});
const piece = (chunkLength?: number): DownloadEvent => ({ event: "Progress", data: chunkLength === undefined ? {} : { chunkLength } });
const finished: DownloadEvent = { event: "Finished" };

/** The percentage after each event. */
function trace(events: DownloadEvent[]): number[] {
  let progress = NOT_STARTED;
  return events.map((event) => (progress = advanceProgress(progress, event)).percent);
}

describe("download progress", () => {
  it.each([
    ["a known size counts whole percents", [started(1000), piece(250), piece(250), piece(500), finished], [0, 25, 50, 100, 100]],
    ["shares are rounded to the nearest percent", [started(3), piece(1), piece(1)], [0, 33, 67]],
    ["never above 100 when more arrives than announced", [started(100), piece(80), piece(80)], [0, 80, 100]],
    ["no size: indeterminate until finished", [started(), piece(500), piece(500), finished], [INDETERMINATE, INDETERMINATE, INDETERMINATE, 100]],
    ["a size of 0 or null is no size", [started(0), piece(10), started(null), piece(10)], [INDETERMINATE, INDETERMINATE, INDETERMINATE, INDETERMINATE]],
    ["a piece without a length adds nothing", [started(10), piece(5), piece(), piece(5)], [0, 50, 50, 100]],
    ["a second start resets the received count", [started(10), piece(5), started(20), piece(5)], [0, 50, 0, 25]],
  ])("%s", (_name, events, percents) => {
    expect(trace(events)).toEqual(percents);
  });

  it("marks the end only on Finished", () => {
    let progress = advanceProgress(NOT_STARTED, started(10));
    progress = advanceProgress(progress, piece(10));
    expect(progress).toMatchObject({ percent: 100, finished: false });
    expect(advanceProgress(progress, finished).finished).toBe(true);
  });
});
