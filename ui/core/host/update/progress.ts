import type { DownloadEvent } from "./updater";

/** The share shown while the download's size is unknown: the bar pulses and no percentage is shown. */
export const INDETERMINATE = -1;

export interface DownloadProgress {
  /** Bytes announced by "Started"; 0 when the host sent no length. */
  total: number;
  received: number;
  /** Whole percent 0–100, or INDETERMINATE. */
  percent: number;
  finished: boolean;
}

export const NOT_STARTED: DownloadProgress = { total: 0, received: 0, percent: 0, finished: false };

function byteCount(value: unknown): number {
  return typeof value === "number" && Number.isFinite(value) && value > 0 ? value : 0;
}

/** The progress after one download event. */
export function advanceProgress(progress: DownloadProgress, event: DownloadEvent): DownloadProgress {
  switch (event.event) {
    case "Started": {
      const total = byteCount(event.data?.contentLength);
      return { total, received: 0, percent: total > 0 ? 0 : INDETERMINATE, finished: false };
    }
    case "Progress": {
      const received = progress.received + byteCount(event.data?.chunkLength);
      if (progress.total <= 0) return { ...progress, received };
      const percent = Math.min(100, Math.round((received / progress.total) * 100));
      return { ...progress, received, percent };
    }
    case "Finished":
      return { ...progress, percent: 100, finished: true };
    default:
      return progress;
  }
}
