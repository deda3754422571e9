// Board figures in headless Chromium with a 2,000-card workspace: list answer → first full
// paint, long tasks while scrolling a column of 1,000 cards, script time of a remote card
// move, and heap growth with a live move every second. Figures only; never fails on a value.
import { join, resolve } from "node:path";
import { parseArgs } from "node:util";
import { execFileSync } from "node:child_process";
import type { Page } from "playwright-core";
import { io, type Socket } from "socket.io-client";
import { apiCall, apiSignIn, DESIGNER, OWNER } from "../../e2e/browser/accounts.ts";
import { AURORA_CLIENTS, AURORA_PEOPLE, seedTasks } from "../../server/src/tasks/seedData.ts";
import { median, runBench, signedInStorage, withRig, WORKSPACE } from "../lib/browserBench.ts";

const API_PORT = Number(process.env.BENCH_API_PORT ?? 3161);
const UI_PORT = Number(process.env.BENCH_UI_PORT ?? 4161);

const fmt = (ms: number) => ms.toFixed(1);
const sleep = (ms: number) => new Promise((done) => setTimeout(done, ms));

/** 2,000 task records: every other one REQUESTED (a column of 1,000), half with a lazily loaded cover. */
function fixture(count: number, apiBase: string): unknown[] {
  const now = Date.now();
  return seedTasks({ workspaceId: WORKSPACE, count, now, people: AURORA_PEOPLE, clients: AURORA_CLIENTS, seed: 7 }).map((task, i) => ({
    id: task.id,
    title: task.title,
    status: i % 2 === 0 ? "REQUESTED" : task.status === "REQUESTED" ? "IN_CREATION" : task.status,
    urgency: task.urgency,
    dueAt: task.dueAt,
    createdAt: task.createdAt,
    coverUrl: i % 4 === 0 ? `${apiBase}/img/task/${task.id}/cover` : null,
    storyCoverUrl: null,
    meta: { ...task.meta, blockedBy: [], deletedAt: null, archived: false, date: task.meta.date && i % 2 === 0 ? localToday() : task.meta.date },
  }));
}

function localToday(): string {
  const d = new Date();
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
}

async function openBoard(page: Page, uiBase: string, storage: Record<string, string>, expected: number): Promise<number> {
  await page.goto(`${uiBase}/login`);
  await page.evaluate((entries) => {
    for (const [name, value] of Object.entries(entries)) localStorage.setItem(name, value);
  }, storage);
  await page.goto(`${uiBase}/board`);
  // Checked at every frame: once all the cards are in, the start of the next frame means they were painted.
  await page.waitForFunction(
    (want: number) => {
      const w = window as unknown as { __seen?: boolean; __paintedAt?: number };
      if (!w.__seen && document.querySelectorAll('[data-testid="task-card"]').length >= want) {
        w.__seen = true;
        requestAnimationFrame(() => (w.__paintedAt = performance.now()));
      }
      return w.__paintedAt !== undefined;
    },
    expected,
    { polling: "raf", timeout: 60_000 },
  );
  return page.evaluate(() => {
    const answer = performance.getEntriesByType("resource").find((entry) => /\/workspaces\/ws-aurora\/tasks$/.test(entry.name)) as PerformanceResourceTiming | undefined;
    return (window as unknown as { __paintedAt: number }).__paintedAt - (answer?.responseEnd ?? Number.NaN);
  });
}

async function scrollLongTasks(page: Page): Promise<{ max: number; over50: number; all: number; reached: number; height: number }> {
  await page.evaluate(() => {
    const w = window as unknown as { __long: number[]; __frames: unknown[] };
    w.__long = [];
    w.__frames = [];
    new PerformanceObserver((list) => list.getEntries().forEach((entry) => w.__long.push(entry.duration))).observe({ type: "longtask" });
    // Where the time of slow frames goes: scripts (by invoker) against style, layout and paint.
    new PerformanceObserver((list) =>
      list.getEntries().forEach((entry) => {
        const frame = entry as PerformanceEntry & { renderStart: number; styleAndLayoutStart: number; blockingDuration: number; scripts: { invoker: string; duration: number; forcedStyleAndLayoutDuration: number }[] };
        w.__frames.push({
          duration: Math.round(frame.duration),
          render: Math.round(frame.startTime + frame.duration - (frame.renderStart || frame.startTime + frame.duration)),
          scripts: frame.scripts.map((s) => `${s.invoker} ${Math.round(s.duration)} (forced layout ${Math.round(s.forcedStyleAndLayoutDuration)})`).slice(0, 4),
        });
      }),
    ).observe({ type: "long-animation-frame" });
  });
  const area = await page.getByTestId("presence-area").boundingBox();
  if (!area) throw new Error("no board area");
  await page.mouse.move(area.x + 120, area.y + 200);
  const height = await page.getByTestId("presence-area").evaluate((e) => e.scrollHeight);
  for (let y = 0; y < height; y += 400) {
    await page.mouse.wheel(0, 400);
    await sleep(16);
  }
  await sleep(800);
  const reached = await page.getByTestId("presence-area").evaluate((e) => e.scrollTop + e.clientHeight);
  const long = await page.evaluate(() => (window as unknown as { __long: number[] }).__long);
  if (process.env.BENCH_FRAMES) {
    const frames = await page.evaluate(() => (window as unknown as { __frames: { duration: number }[] }).__frames);
    for (const frame of frames.sort((a, b) => b.duration - a.duration).slice(0, 6)) console.log("  slow frame", JSON.stringify(frame));
  }
  return { max: long.length ? Math.max(...long) : 0, over50: long.filter((d) => d > 50).length, all: long.length, reached, height };
}

function designerSocket(apiBase: string, token: string): Promise<Socket> {
  const socket = io(apiBase + "/chat", { path: "/socket.io", transports: ["websocket"], auth: { token }, forceNew: true });
  return new Promise((done, fail) => {
    socket.on("connect", () => socket.emit("presence:join", { workspaceId: WORKSPACE, surface: "board" }, () => done(socket)));
    socket.on("connect_error", fail);
  });
}

const COLUMNS = ["REQUESTED", "IN_CREATION", "IN_APPROVAL", "IN_REVISION", "APPROVED"];

async function scriptMs(cdp: import("playwright-core").CDPSession): Promise<number> {
  const { metrics } = (await cdp.send("Performance.getMetrics")) as { metrics: { name: string; value: number }[] };
  return (metrics.find((m) => m.name === "ScriptDuration")?.value ?? 0) * 1000;
}

async function heapMb(cdp: import("playwright-core").CDPSession): Promise<number> {
  await cdp.send("HeapProfiler.collectGarbage");
  const { metrics } = (await cdp.send("Performance.getMetrics")) as { metrics: { name: string; value: number }[] };
  return (metrics.find((m) => m.name === "JSHeapUsedSize")?.value ?? 0) / 1024 / 1024;
}

interface CpuProfile {
  nodes: { id: number; hitCount?: number; callFrame: { functionName: string; url: string; lineNumber: number } }[];
  startTime: number;
  endTime: number;
  samples?: number[];
}

interface TraceEvent {
  name: string;
  ph: string;
  ts: number;
  dur?: number;
  pid: number;
  tid: number;
  args?: { name?: string; data?: { functionName?: string; url?: string; type?: string } };
}

/**
 * What the renderer's main thread did inside its tasks over 50 ms (--profile only): self time by
 * trace event (scripts by function, style, layout, paint, GC), so the cut goes where the time is.
 */
function printLongTaskTrace(trace: Buffer): void {
  const events = (JSON.parse(trace.toString("utf8")) as { traceEvents: TraceEvent[] }).traceEvents;
  const mains = new Set(events.filter((e) => e.ph === "M" && e.name === "thread_name" && e.args?.name === "CrRendererMain").map((e) => `${e.pid}:${e.tid}`));
  const byThread = new Map<string, TraceEvent[]>();
  for (const event of events) {
    const thread = `${event.pid}:${event.tid}`;
    if (event.ph !== "X" || event.dur === undefined || !mains.has(thread)) continue;
    const list = byThread.get(thread) ?? [];
    list.push(event);
    byThread.set(thread, list);
  }
  const self = new Map<string, number>();
  let tasks = 0;
  for (const list of byThread.values()) {
    list.sort((a, b) => a.ts - b.ts || b.dur! - a.dur!);
    const long = list.filter((e) => e.name === "ThreadControllerImpl::RunTask" && e.dur! > 50_000);
    tasks += long.length;
    for (const task of long) {
      const inside = list.filter((e) => e !== task && e.ts >= task.ts && e.ts + e.dur! <= task.ts + task.dur!);
      // Self time: an event's duration less that of the events directly inside it.
      const stack: { event: TraceEvent; children: number }[] = [{ event: task, children: 0 }];
      const close = (upTo: number) => {
        while (stack.length > 1 && stack.at(-1)!.event.ts + stack.at(-1)!.event.dur! <= upTo) {
          const done = stack.pop()!;
          const data = done.event.args?.data;
          const name = done.event.name === "FunctionCall" || done.event.name === "EventDispatch" ? `${done.event.name} ${data?.functionName ?? data?.type ?? ""} ${(data?.url ?? "").split("/").pop()}` : done.event.name;
          self.set(name, (self.get(name) ?? 0) + done.event.dur! - done.children);
          stack.at(-1)!.children += done.event.dur!;
        }
      };
      for (const event of inside) {
        close(event.ts);
        stack.push({ event, children: 0 });
      }
      close(Number.POSITIVE_INFINITY);
      self.set("(task, untraced)", (self.get("(task, untraced)") ?? 0) + task.dur! - stack[0]!.children);
    }
  }
  console.log(`  trace: ${tasks} renderer tasks over 50 ms; self time inside them:`);
  for (const [name, us] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 16)) console.log(`  ${(us / 1000).toFixed(1).padStart(8)} ms  ${name}`);
}

/** The functions with the most self time (--profile only). */
function printProfile(profile: CpuProfile): void {
  const total = profile.nodes.reduce((sum, node) => sum + (node.hitCount ?? 0), 0) || 1;
  const perSample = (profile.endTime - profile.startTime) / 1000 / total;
  const self = new Map<string, number>();
  for (const node of profile.nodes) {
    const name = `${node.callFrame.functionName || "(anonymous)"} ${node.callFrame.url.split("/").pop()}:${node.callFrame.lineNumber}`;
    self.set(name, (self.get(name) ?? 0) + (node.hitCount ?? 0) * perSample);
  }
  for (const [name, ms] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 15)) console.log(`  ${ms.toFixed(0).padStart(6)} ms  ${name}`);
}

async function main(): Promise<void> {
  const { values } = parseArgs({ options: { work: { type: "string" }, cards: { type: "string" }, minutes: { type: "string" }, profile: { type: "boolean" } } });
  if (!values.work) throw new Error("usage: measure.ts --work TMP [--cards 2000] [--minutes 10] [--profile]");
  const cards = Number(values.cards ?? 2000);
  const minutes = Number(values.minutes ?? 10);
  const repo = resolve(import.meta.dirname, "..", "..");
  const uiDir = join(values.work, "ui");
  execFileSync("npx", ["vite", "build", "--outDir", uiDir, "--emptyOutDir", "--logLevel", "warn", ...(values.profile ? ["--minify", "false"] : [])], { cwd: repo, env: { ...process.env, PUBLIC_API_URL: `http://localhost:${API_PORT}` }, stdio: "inherit" });

  await withRig({ repo, work: values.work, apiPort: API_PORT, uiDir, uiPort: UI_PORT }, async ({ api, browser, uiBase }) => {
    const token = await apiSignIn(api, OWNER);
    const signedIn = signedInStorage(token, (await apiCall(api, token, "GET", "/auth/me")).body);
    const tasks = fixture(cards, api.baseUrl);
    const body = JSON.stringify(tasks);
    const active = (tasks as { meta: { date?: string | null }; status: string }[]).length;
    console.log(`board bench: ${cards} cards (${active} fed to the page), ${Math.round(body.length / 1024)} KB list answer`);

    const context = await browser.newContext({ locale: "pt-BR", viewport: { width: 1440, height: 900 } });
    await context.route(`**/workspaces/${WORKSPACE}/tasks`, (route) => route.fulfill({ status: 200, contentType: "application/json", body }));
    const page = await context.newPage();
    page.setDefaultTimeout(60_000);
    // Cards the page drops on its own (POSTED long ago) are not drawn; count what it will draw.
    const paints: number[] = [];
    let expected = 0;
    for (let run = 0; run < 4; run++) {
      if (run === 0) {
        await openBoard(page, uiBase, signedIn, 1);
        await page.waitForTimeout(1500);
        expected = await page.getByTestId("task-card").count();
        continue;
      }
      paints.push(await openBoard(page, uiBase, signedIn, expected));
    }
    console.log(`cards drawn: ${expected}`);
    console.log(`list answer → first full paint: median ${fmt(median(paints))} ms of ${paints.map(fmt).join(", ")} (target < 500 ms)`);

    const requested = Number(await page.locator('[data-column-key="REQUESTED"] [data-testid="column-count"]').textContent());
    const drawnInColumn = await page.locator('[data-column-key="REQUESTED"] [data-testid="task-card"]').count();
    const profiler = values.profile ? await context.newCDPSession(page) : undefined;
    if (profiler) {
      await profiler.send("Profiler.enable");
      await profiler.send("Profiler.start");
    }
    if (values.profile) await browser.startTracing(page, { categories: ["toplevel", "devtools.timeline", "v8.execute"] });
    const scroll = await scrollLongTasks(page);
    if (profiler) printProfile(((await profiler.send("Profiler.stop")) as { profile: CpuProfile }).profile);
    if (values.profile) printLongTaskTrace(await browser.stopTracing());
    console.log(`scrolling the board with a column of ${requested} cards (${drawnInColumn} drawn): longest task ${fmt(scroll.max)} ms, ${scroll.over50} over 50 ms of ${scroll.all} long tasks (target 0); scrolled to ${scroll.reached} of ${scroll.height} px`);
    // Baseline in the same run: the same scroll over a static page as tall, no script at all.
    // On a shared, loaded machine this shows the long tasks the page itself is not to blame for.
    const height = await page.getByTestId("presence-area").evaluate((e) => e.scrollHeight);
    const plain = await context.newPage();
    await plain.setContent(
      `<div data-testid="presence-area" style="height:100vh;overflow:auto"><div style="height:${height}px;background:linear-gradient(#fff,#ccc)"></div></div>`,
    );
    const baseline = await scrollLongTasks(plain);
    await plain.close();
    console.log(`baseline scroll of a static page as tall: longest task ${fmt(baseline.max)} ms, ${baseline.over50} over 50 ms of ${baseline.all} long tasks; scrolled to ${baseline.reached} of ${baseline.height} px`);

    // Remote moves: a second person's socket sends what a saved move sends.
    const designerToken = await apiSignIn(api, DESIGNER);
    const socket = await designerSocket(api.baseUrl, designerToken);
    const cdp = await context.newCDPSession(page);
    await cdp.send("Performance.enable");
    const ids = (tasks as { id: string; status: string }[]).filter((t) => t.status === "REQUESTED").map((t) => t.id);
    await page.evaluate(() => {
      const w = window as unknown as { __moved: number[] };
      w.__moved = [];
    });
    const idle: number[] = [];
    const moved: number[] = [];
    for (let i = 0; i < 12; i++) {
      const quiet = await scriptMs(cdp);
      await sleep(400);
      idle.push((await scriptMs(cdp)) - quiet);
      const id = ids[i * 7]!;
      const target = COLUMNS[1 + (i % 4)]!;
      const countOf = (key: string) => page.evaluate((k) => Number(document.querySelector(`[data-column-key="${k}"] [data-testid="column-count"]`)?.textContent), key);
      const before = await countOf(target);
      const start = await scriptMs(cdp);
      socket.emit("board:cardmove", { workspaceId: WORKSPACE, cardId: id, columnKey: target, status: target });
      await page.waitForFunction(([key, want]) => Number(document.querySelector(`[data-column-key="${key}"] [data-testid="column-count"]`)?.textContent) === want, [target, before + 1] as const);
      await sleep(400);
      moved.push((await scriptMs(cdp)) - start);
    }
    const idleMs = median(idle);
    console.log(`remote card move: median ${fmt(median(moved) - idleMs)} ms of script (${fmt(median(moved))} ms in 400 ms with the move, ${fmt(idleMs)} ms without; target < 16 ms)`);

    // Memory: a live move every second for `minutes`; the first minute's size is the reference.
    const startAt = Date.now();
    let firstMinute: number | undefined;
    let i = 0;
    while (Date.now() - startAt < minutes * 60_000) {
      const id = ids[(i * 13) % ids.length]!;
      const target = COLUMNS[i % COLUMNS.length]!;
      socket.emit("board:cardmove", { workspaceId: WORKSPACE, cardId: id, columnKey: target, status: target });
      i++;
      await sleep(1000);
      if (firstMinute === undefined && Date.now() - startAt >= 60_000) {
        firstMinute = await heapMb(cdp);
        console.log(`heap after 1 min: ${firstMinute.toFixed(1)} MB`);
      }
    }
    const last = await heapMb(cdp);
    if (firstMinute !== undefined) {
      console.log(`heap after ${minutes} min with ${i} live moves: ${last.toFixed(1)} MB, ${(((last - firstMinute) / firstMinute) * 100).toFixed(1)} % over the first minute (target < 10 %)`);
    }
    socket.close();
    await context.close();
  });
}

runBench("board", main);
