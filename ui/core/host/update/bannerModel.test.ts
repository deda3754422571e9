import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { deferred } from "../../testing/deferred";
import { scheduleUpdateChecks, UPDATE_TIMING, UpdateBannerModel, type OfferedUpdate, type UpdaterPort } from "./bannerModel";
import { INDETERMINATE } from "./progress";
import type { DownloadEvent } from "./updater";

const MINUTE = 60_000;

/** An update whose download the test drives event by event. */
function offeredUpdate(version = "0.2.0") {
  const download = deferred<void>();
  let report: (event: DownloadEvent) => void = () => undefined;
  const update: OfferedUpdate & { close: ReturnType<typeof vi.fn> } = {
    version,
    downloadAndInstall: vi.fn((onEvent: (event: DownloadEvent) => void) => {
      report = onEvent;
      return download.promise;
    }),
    close: vi.fn(async () => undefined),
  };
  return { update, report: (event: DownloadEvent) => report(event), download };
}

function fakeUpdater(answers: Array<OfferedUpdate | null | Error>) {
  const updater = {
    check: vi.fn(async () => {
      const answer = answers.length > 1 ? answers.shift() : answers[0];
      if (answer instanceof Error) throw answer;
      return answer ?? null;
    }),
    restart: vi.fn(async () => undefined),
  } satisfies UpdaterPort;
  return updater;
}

function setup(answers: Array<OfferedUpdate | null | Error>) {
  const clock = { now: 1_000_000 };
  const updater = fakeUpdater(answers);
  const model = new UpdateBannerModel(updater, () => clock.now);
  return { clock, updater, model };
}

describe("update checks", () => {
  it("outside the desktop host the banner is none at once and never checks", async () => {
    const model = new UpdateBannerModel(undefined, () => 0);
    expect(model.getSnapshot().state).toBe("none");
    expect(model.canCheck).toBe(false);
    await model.check();
    expect(model.getSnapshot().state).toBe("none");
  });

  it.each([
    ["no update", null, "none"],
    ["a failing check", new Error("Could not fetch a valid release JSON from the remote"), "none"],
  ])("%s turns idle into none", async (_name, answer, state) => {
    const { model } = setup([answer]);
    await model.check();
    expect(model.getSnapshot()).toMatchObject({ state });
  });

  it("an update is held and offered with its version, after an earlier empty check too", async () => {
    const { update } = offeredUpdate("v0.2.0-beta.1");
    const { model, clock } = setup([null, update]);
    await model.check();
    expect(model.getSnapshot().state).toBe("none");
    clock.now += UPDATE_TIMING.minSpacingMs;
    await model.check();
    expect(model.getSnapshot()).toMatchObject({ state: "available", version: "v0.2.0-beta.1" });
  });

  it("skips a check started under 120 s after the previous start, even a failed one", async () => {
    const { model, updater, clock } = setup([new Error("offline"), null]);
    await model.check();
    clock.now += UPDATE_TIMING.minSpacingMs - 1;
    await model.check();
    expect(updater.check).toHaveBeenCalledTimes(1);
    clock.now += 1;
    await model.check();
    expect(updater.check).toHaveBeenCalledTimes(2);
  });

  it("skips a check while another is still running, and counts the 120 s from the previous start", async () => {
    const { model, updater, clock } = setup([null]);
    const answer = deferred<OfferedUpdate | null>();
    updater.check.mockReturnValueOnce(answer.promise);
    const first = model.check();
    clock.now += 100_000;
    await model.check();
    expect(updater.check).toHaveBeenCalledTimes(1);
    answer.resolve(null);
    await first;

    clock.now += 20_000;
    await model.check();
    expect(updater.check).toHaveBeenCalledTimes(2);
  });

  it("never checks while an update is offered, downloading or after it was dismissed", async () => {
    const { update } = offeredUpdate();
    const { model, updater, clock } = setup([update]);
    await model.check();
    clock.now += 30 * MINUTE;
    await model.check();
    expect(updater.check).toHaveBeenCalledTimes(1);

    void model.updateNow();
    clock.now += 30 * MINUTE;
    await model.check();
    expect(updater.check).toHaveBeenCalledTimes(1);
  });

  it("'Depois' hides the banner, releases the update and stops every later check", async () => {
    const { update } = offeredUpdate();
    const { model, updater, clock } = setup([update]);
    await model.check();
    model.dismiss();
    expect(model.getSnapshot().state).toBe("dismissed");
    expect(update.close).toHaveBeenCalledTimes(1);
    clock.now += 60 * MINUTE;
    await model.check();
    expect(updater.check).toHaveBeenCalledTimes(1);
  });
});

describe("updating", () => {
  async function offered() {
    const offer = offeredUpdate();
    const env = setup([offer.update, null]);
    await env.model.check();
    return { ...offer, ...env };
  }

  it("follows the download's progress, then installs and restarts", async () => {
    const { model, report, download, updater } = await offered();
    const states: string[] = [];
    model.subscribe(() => states.push(`${model.getSnapshot().state}:${model.getSnapshot().progress}`));

    const updating = model.updateNow();
    report({ event: "Started", data: { contentLength: 200 } });
    report({ event: "Progress", data: { chunkLength: 50 } });
    report({ event: "Progress", data: { chunkLength: 150 } });
    report({ event: "Finished" });
    expect(updater.restart).not.toHaveBeenCalled();
    download.resolve();
    await updating;

    expect(states).toEqual(["downloading:0", "downloading:0", "downloading:25", "downloading:100", "installing:100", "installing:100"]);
    expect(updater.restart).toHaveBeenCalledTimes(1);
  });

  it("shows an indeterminate download when the size is unknown", async () => {
    const { model, report } = await offered();
    void model.updateNow();
    report({ event: "Started", data: {} });
    report({ event: "Progress", data: { chunkLength: 4096 } });
    expect(model.getSnapshot()).toMatchObject({ state: "downloading", progress: INDETERMINATE });
  });

  it.each([
    ["the download fails (a tampered installer)", "download"],
    ["the restart fails", "restart"],
  ])("when %s the banner goes away and a later check may offer the update again", async (_name, failing) => {
    const { model, report, download, update, updater, clock } = await offered();
    if (failing === "restart") updater.restart.mockRejectedValueOnce("restart refused");
    const updating = model.updateNow();
    report({ event: "Started", data: { contentLength: 10 } });
    if (failing === "download") download.reject("signature verification failed");
    else download.resolve();
    await updating;

    expect(model.getSnapshot().state).toBe("none");
    expect(update.close).toHaveBeenCalled();
    // A straggling progress message changes nothing.
    report({ event: "Finished" });
    expect(model.getSnapshot().state).toBe("none");

    updater.check.mockResolvedValueOnce(offeredUpdate("0.2.0").update);
    clock.now += UPDATE_TIMING.minSpacingMs;
    await model.check();
    expect(model.getSnapshot()).toMatchObject({ state: "available", version: "0.2.0" });
  });
});

describe("check schedule", () => {
  let page: { window: EventTarget; document: EventTarget & { visibilityState: DocumentVisibilityState } };
  beforeEach(() => {
    vi.useFakeTimers();
    page = { window: new EventTarget(), document: Object.assign(new EventTarget(), { visibilityState: "visible" as DocumentVisibilityState }) };
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  // The schedule only asks; the 120 s rule is the model's, so count the requests here.
  function start() {
    const check = vi.fn(async () => undefined);
    const stop = scheduleUpdateChecks({ check }, page);
    return { check, stop };
  }

  it("first asks 3.5 s after the start, then every 20 minutes", () => {
    const { check } = start();
    vi.advanceTimersByTime(3_499);
    expect(check).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(check).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(20 * MINUTE - 1);
    expect(check).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(1);
    vi.advanceTimersByTime(20 * MINUTE);
    expect(check).toHaveBeenCalledTimes(3);
  });

  it("asks when the window gains focus and when the document becomes visible, not when it hides", () => {
    const { check } = start();
    page.window.dispatchEvent(new Event("focus"));
    page.document.visibilityState = "hidden";
    page.document.dispatchEvent(new Event("visibilitychange"));
    expect(check).toHaveBeenCalledTimes(1);
    page.document.visibilityState = "visible";
    page.document.dispatchEvent(new Event("visibilitychange"));
    expect(check).toHaveBeenCalledTimes(2);
  });

  it("stops asking once stopped", () => {
    const { check, stop } = start();
    stop();
    page.window.dispatchEvent(new Event("focus"));
    page.document.dispatchEvent(new Event("visibilitychange"));
    vi.advanceTimersByTime(60 * MINUTE);
    expect(check).not.toHaveBeenCalled();
  });

  it("with the real model, focusing twice within 120 s checks once", async () => {
    const clock = { now: 0 };
    const updater = fakeUpdater([null]);
    const model = new UpdateBannerModel(updater, () => clock.now);
    scheduleUpdateChecks(model, page);
    page.window.dispatchEvent(new Event("focus"));
    await vi.advanceTimersByTimeAsync(0);
    clock.now += 90_000;
    page.window.dispatchEvent(new Event("focus"));
    await vi.advanceTimersByTimeAsync(3_500);
    expect(updater.check).toHaveBeenCalledTimes(1);
  });
});
