import { createStore, type Store } from "../../state/store";
import { advanceProgress, NOT_STARTED, type DownloadProgress } from "./progress";
import type { DownloadEvent } from "./updater";

export type BannerState = "idle" | "none" | "available" | "downloading" | "installing" | "dismissed";

export interface BannerView {
  state: BannerState;
  /** The offered version's text, while one is offered. */
  version: string;
  /** Whole percent while downloading, or INDETERMINATE. */
  progress: number;
}

/** A published update the host keeps for us until it is installed or released. */
export interface OfferedUpdate {
  readonly version: string;
  downloadAndInstall(onEvent: (event: DownloadEvent) => void): Promise<void>;
  close(): Promise<void>;
}

/** The host's update operations, as the banner needs them. */
export interface UpdaterPort {
  check(): Promise<OfferedUpdate | null>;
  restart(): Promise<void>;
}

export const UPDATE_TIMING = {
  firstCheckMs: 3_500,
  intervalMs: 1_200_000,
  /** Checks closer together than this are skipped, counted from the previous check's start. */
  minSpacingMs: 120_000,
} as const;

// In these states an update is on screen, on its way, or refused for this page load.
const NO_CHECK_STATES: ReadonlySet<BannerState> = new Set(["available", "downloading", "installing", "dismissed"]);

/**
 * The update banner's state machine. Its view lives in a store whose one write
 * path notifies every subscriber, so a `useStore` reader never misses a change.
 */
export class UpdateBannerModel {
  readonly store: Store<BannerView>;
  private offered: OfferedUpdate | undefined;
  private checking = false;
  private lastCheckStart: number | undefined;

  /** Without an updater (outside the desktop host) the banner is "none" for good and never checks. */
  constructor(
    private readonly updater: UpdaterPort | undefined,
    private readonly now: () => number,
  ) {
    this.store = createStore<BannerView>({ state: updater ? "idle" : "none", version: "", progress: 0 });
  }

  /** False outside the desktop host: nothing to schedule. */
  get canCheck(): boolean {
    return this.updater !== undefined;
  }

  getSnapshot = (): BannerView => this.store.get();

  subscribe = (listener: () => void): (() => void) => this.store.subscribe(listener);

  /** Asks the host for an update unless one is shown or refused, a check runs, or the last one started under 120 s ago. */
  async check(): Promise<void> {
    const updater = this.updater;
    if (!updater || NO_CHECK_STATES.has(this.store.get().state) || this.checking) return;
    const now = this.now();
    if (this.lastCheckStart !== undefined && now - this.lastCheckStart < UPDATE_TIMING.minSpacingMs) return;
    // Recorded before the request, so a failing host is not asked again at once.
    this.lastCheckStart = now;
    this.checking = true;
    try {
      const update = await updater.check();
      if (update) this.offer(update);
      else this.settleWithoutUpdate();
    } catch {
      this.settleWithoutUpdate();
    } finally {
      this.checking = false;
    }
  }

  /** "Atualizar agora": download with progress, then restart into the new version. */
  async updateNow(): Promise<void> {
    const update = this.offered;
    if (this.store.get().state !== "available" || !update || !this.updater) return;
    let progress: DownloadProgress = NOT_STARTED;
    this.set({ state: "downloading", progress: 0 });
    try {
      await update.downloadAndInstall((event) => {
        // A straggler after a failure or after "Finished" must not move the banner.
        if (this.store.get().state !== "downloading") return;
        progress = advanceProgress(progress, event);
        this.set(progress.finished ? { state: "installing", progress: progress.percent } : { progress: progress.percent });
      });
      this.set({ state: "installing" });
      await this.updater.restart();
    } catch {
      // Forgotten: a later check may offer it again.
      this.offered = undefined;
      releaseQuietly(update);
      this.set({ state: "none", version: "" });
    }
  }

  /** "Depois" or the close button: no banner and no check until the page reloads. */
  dismiss(): void {
    if (this.store.get().state !== "available") return;
    const update = this.offered;
    this.offered = undefined;
    if (update) releaseQuietly(update);
    this.set({ state: "dismissed" });
  }

  private offer(update: OfferedUpdate): void {
    if (NO_CHECK_STATES.has(this.store.get().state)) {
      releaseQuietly(update);
      return;
    }
    this.offered = update;
    this.set({ state: "available", version: update.version, progress: 0 });
  }

  private settleWithoutUpdate(): void {
    if (this.store.get().state === "idle") this.set({ state: "none" });
  }

  private set(change: Partial<BannerView>): void {
    this.store.update((view) => ({ ...view, ...change }));
  }
}

function releaseQuietly(update: OfferedUpdate): void {
  update.close().catch(() => undefined);
}

/** The window and document events that trigger a check. */
export interface PageSignals {
  window: Pick<Window, "addEventListener" | "removeEventListener">;
  document: Pick<Document, "addEventListener" | "removeEventListener" | "visibilityState">;
}

/**
 * Runs the model's checks: 3.5 s after the start, then every 20 minutes, and whenever
 * the window gains focus or the document becomes visible. Returns the stop function.
 */
export function scheduleUpdateChecks(model: Pick<UpdateBannerModel, "check">, page: PageSignals): () => void {
  const run = () => void model.check();
  let interval: ReturnType<typeof setInterval> | undefined;
  const first = setTimeout(() => {
    run();
    interval = setInterval(run, UPDATE_TIMING.intervalMs);
  }, UPDATE_TIMING.firstCheckMs);
  const onVisibility = () => {
    if (page.document.visibilityState === "visible") run();
  };
  page.window.addEventListener("focus", run);
  page.document.addEventListener("visibilitychange", onVisibility);
  return () => {
    clearTimeout(first);
    if (interval !== undefined) clearInterval(interval);
    page.window.removeEventListener("focus", run);
    page.document.removeEventListener("visibilitychange", onVisibility);
  };
}
