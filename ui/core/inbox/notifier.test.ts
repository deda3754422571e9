import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { INBOX_EVENT } from "../constants";
import { composeNotice, newSinceLast, NOTIFIER_POLL_MS, NOTIFIER_PREFS_MS, runNotifier, windowTitle, type DesktopNotice, type NotifierDeps } from "./notifier";
import { item, ptText } from "./testing";
import type { InboxItem, NotificationPrefs } from "./types";

describe("new since last time", () => {
  it.each([
    [undefined, 0, 0],
    [undefined, 3, 3],
    [2, 5, 3],
    [5, 5, 0],
    [5, 1, 0],
  ])("from %s to %s announces %s", (previous, current, expected) => {
    expect(newSinceLast(previous, current)).toBe(expected);
  });

  it("titles the window with the count", () => {
    expect(windowTitle(0)).toBe("Talvora");
    expect(windowTitle(12)).toBe("(12) Talvora");
  });
});

describe("the notice", () => {
  const none = new Set<string>();

  it("takes the first qualifying item's text and counts the others", () => {
    const items = [
      item({ id: "a", body: "  Ana atribuiu Post 3 a você ", workspaceName: "Aurora" }),
      item({ id: "read", readAt: "2026-12-16T10:00:00Z" }),
      item({ id: "b" }),
      item({ id: "c" }),
    ];
    expect(composeNotice(items, {}, none, 3, ptText)).toEqual({
      notice: { title: "Ana atribuiu Post 3 a você", body: "Aurora (e mais 2)" },
      announce: ["a", "b", "c"],
    });
  });

  it("falls back to the title, the product name and the count as the text runs out", () => {
    expect(composeNotice([item({ body: " ", title: "Prazo" })], {}, none, 1, ptText)?.notice).toEqual({ title: "Prazo", body: "Talvora" });
    expect(composeNotice([item({ body: "", title: "" })], {}, none, 1, ptText)?.notice).toEqual({ title: "Talvora", body: "Você tem 1 nova notificação." });
    expect(composeNotice([item({ body: "" }), item()], {}, none, 4, ptText)?.notice).toEqual({ title: "Talvora", body: "Você tem 4 novas notificações." });
  });

  it("shows nothing when every new item's type has the desktop channel off, or all were announced", () => {
    const prefs: NotificationPrefs = { "task.assigned": { windows: false }, "task.approved": { windows: true, email: false } };
    const items = [item({ type: "task.assigned" }), item({ type: "task.assigned", archivedAt: null })];
    expect(composeNotice(items, prefs, none, 2, ptText)).toBeUndefined();
    const approved = item({ type: "task.approved" });
    expect(composeNotice([...items, approved], prefs, none, 3, ptText)?.announce).toEqual([approved.id]);
    expect(composeNotice([approved], prefs, new Set([approved.id]), 1, ptText)).toBeUndefined();
  });
});

/** A fake host and server: the unread count and list are set by the test; notices and titles are recorded. */
function fakeWorld(options: { granted?: boolean | null; requestAnswer?: string; permissionFails?: boolean; permissionDelayMs?: number } = {}) {
  const world = {
    unread: 0,
    items: [] as InboxItem[],
    prefs: {} as NotificationPrefs,
    listFails: false,
    notices: [] as DesktopNotice[],
    titles: [] as string[],
  };
  const deps: NotifierDeps = {
    isPermissionGranted: vi.fn(async () => {
      if (options.permissionDelayMs) await new Promise((done) => setTimeout(done, options.permissionDelayMs));
      if (options.permissionFails) throw new Error("refused");
      return options.granted === undefined ? true : options.granted;
    }),
    requestPermission: vi.fn(async () => options.requestAnswer ?? "denied"),
    loadPrefs: vi.fn(async () => world.prefs),
    unread: vi.fn(async () => world.unread),
    list: vi.fn(async () => {
      if (world.listFails) throw new Error("down");
      return world.items;
    }),
    notify: (notice) => world.notices.push(notice),
    setTitle: (title) => world.titles.push(title),
    t: ptText,
  };
  const clock = {
    setInterval: (run: () => void, ms: number) => window.setInterval(run, ms),
    clearInterval: (id: number) => window.clearInterval(id),
    addEventListener: (name: string, run: () => void) => window.addEventListener(name, run),
    removeEventListener: (name: string, run: () => void) => window.removeEventListener(name, run),
  };
  return { world, deps, start: () => runNotifier(deps, clock) };
}

/** Adds unread items at the top of the list, newest first as the server orders them. */
function arrive(world: { unread: number; items: InboxItem[] }, ...bodies: string[]) {
  world.items = [...bodies.map((body) => item({ body, workspaceName: "Aurora" })), ...world.items];
  world.unread += bodies.length;
}

describe("the desktop notifier", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.stubGlobal("window", new EventTarget());
    Object.assign(window, { setInterval, clearInterval });
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.useRealTimers();
  });

  it("announces what is unread at start, then only the rise between polls, titled with the newest item", async () => {
    const { world, start } = fakeWorld();
    arrive(world, "Velho 1", "Velho 2");
    const stop = start();
    await vi.advanceTimersByTimeAsync(0);
    expect(world.notices).toEqual([{ title: "Velho 1", body: "Aurora (e mais 1)" }]);

    arrive(world, "Post 5", "Post 4", "Post 3");
    await vi.advanceTimersByTimeAsync(NOTIFIER_POLL_MS);
    expect(world.notices.slice(1)).toEqual([{ title: "Post 5", body: "Aurora (e mais 2)" }]);

    await vi.advanceTimersByTimeAsync(NOTIFIER_POLL_MS * 3);
    expect(world.notices).toHaveLength(2);
    expect(world.titles.at(-1)).toBe("(5) Talvora");
    stop();
  });

  it("never announces an item twice, even when the count falls and rises again", async () => {
    const { world, start } = fakeWorld();
    const stop = start();
    await vi.advanceTimersByTimeAsync(0);
    arrive(world, "Primeiro");
    await vi.advanceTimersByTimeAsync(NOTIFIER_POLL_MS);
    // Read on another device, then marked unread again: the count rises but the item was already announced.
    world.unread = 0;
    await vi.advanceTimersByTimeAsync(NOTIFIER_POLL_MS);
    world.unread = 1;
    await vi.advanceTimersByTimeAsync(NOTIFIER_POLL_MS);
    expect(world.notices.map((n) => n.title)).toEqual(["Primeiro"]);
    stop();
  });

  it("polls on the inbox event and on focus, one poll at a time", async () => {
    const { world, deps, start } = fakeWorld();
    const stop = start();
    await vi.advanceTimersByTimeAsync(0);
    arrive(world, "Novo");
    window.dispatchEvent(new Event(INBOX_EVENT));
    window.dispatchEvent(new Event("focus"));
    await vi.advanceTimersByTimeAsync(0);
    expect(deps.unread).toHaveBeenCalledTimes(3);
    expect(world.notices).toEqual([{ title: "Novo", body: "Aurora" }]);
    stop();
  });

  it("lets a poll asked for while the permission is pending wait, so the first poll still announces", async () => {
    const { world, start } = fakeWorld({ permissionDelayMs: 1_000 });
    arrive(world, "Antes");
    const stop = start();
    window.dispatchEvent(new Event(INBOX_EVENT));
    await vi.advanceTimersByTimeAsync(1_000);
    expect(world.notices).toEqual([{ title: "Antes", body: "Aurora" }]);
    stop();
  });

  it.each([
    ["refused by the host and the request", { granted: false, requestAnswer: "denied" }],
    ["undecided and the request answers prompt", { granted: null, requestAnswer: "prompt" }],
    ["the permission check failing", { permissionFails: true }],
  ])("shows nothing with the permission %s, but still titles the window", async (_case, options) => {
    const { world, start } = fakeWorld(options);
    arrive(world, "Um", "Dois");
    const stop = start();
    await vi.advanceTimersByTimeAsync(NOTIFIER_POLL_MS);
    expect(world.notices).toEqual([]);
    expect(world.titles).toContain("(2) Talvora");
    stop();
  });

  it("asks for permission when not yet granted and notifies once it is", async () => {
    const { world, deps, start } = fakeWorld({ granted: null, requestAnswer: "granted" });
    arrive(world, "Olá");
    const stop = start();
    await vi.advanceTimersByTimeAsync(0);
    expect(deps.requestPermission).toHaveBeenCalledOnce();
    expect(world.notices).toHaveLength(1);
    stop();
  });

  it("says how many are new when the list fails, and ignores a failing count", async () => {
    const { world, deps, start } = fakeWorld();
    const stop = start();
    await vi.advanceTimersByTimeAsync(0);
    world.listFails = true;
    world.unread = 3;
    await vi.advanceTimersByTimeAsync(NOTIFIER_POLL_MS);
    expect(world.notices).toEqual([{ title: "Talvora", body: "Você tem 3 novas notificações." }]);
    vi.mocked(deps.unread).mockRejectedValueOnce(new Error("down"));
    await vi.advanceTimersByTimeAsync(NOTIFIER_POLL_MS);
    expect(world.notices).toHaveLength(1);
    stop();
  });

  it("reloads the preferences every 5 minutes and stops everything when stopped", async () => {
    const { world, deps, start } = fakeWorld();
    const stop = start();
    await vi.advanceTimersByTimeAsync(NOTIFIER_PREFS_MS);
    expect(deps.loadPrefs).toHaveBeenCalledTimes(2);
    world.prefs = { "comment.mention": { windows: false } };
    await vi.advanceTimersByTimeAsync(NOTIFIER_PREFS_MS);
    arrive(world, "Silenciado");
    await vi.advanceTimersByTimeAsync(NOTIFIER_POLL_MS);
    expect(world.notices).toEqual([]);

    stop();
    const polls = vi.mocked(deps.unread).mock.calls.length;
    arrive(world, "Depois");
    window.dispatchEvent(new Event(INBOX_EVENT));
    await vi.advanceTimersByTimeAsync(NOTIFIER_PREFS_MS);
    expect(deps.unread).toHaveBeenCalledTimes(polls);
    expect(world.notices).toEqual([]);
  });
});
