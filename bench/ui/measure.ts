// Measures a built web UI: entry chunk size (gzip), page chunks, and how fast the
// first screens are ready in headless Chromium against a blank page measured in
// the same run (fresh context per load, medians).
import { readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { parseArgs } from "node:util";
import { gzipSync } from "node:zlib";
import type { Browser } from "playwright-core";
import { serveStatic } from "../../e2e/browser/staticServer.ts";
import { apiSignIn, OWNER } from "../../e2e/browser/accounts.ts";
import { freePort } from "../../e2e/chromium.mjs";
import { signedInStorage, startSignedIn, withRig } from "../lib/browserBench.ts";

const ENTRY_TARGET_KB = 150;
const BLANK_PAGE = "__bench_blank.html";
// The board is ready when its first card is drawn, the shell's profile link beside it.
const BOARD_READY = process.env.BENCH_BOARD_READY ?? '[data-testid="task-card"]';

const kb = (bytes: number) => (bytes / 1024).toFixed(1);
const median = (values: number[]) => {
  // A load whose paint entry was missing gives NaN: it counts for nothing.
  const sorted = values.filter((value) => !Number.isNaN(value)).sort((a, b) => a - b);
  if (sorted.length === 0) return Number.NaN;
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid]! : (sorted[mid - 1]! + sorted[mid]!) / 2;
};

function chunkFigures(uiDir: string): void {
  const html = readFileSync(join(uiDir, "index.html"), "utf8");
  const entry = /<script type="module"[^>]*src="\/([^"]+)"/.exec(html)?.[1];
  if (!entry) throw new Error("no entry module in index.html");
  const entryBytes = readFileSync(join(uiDir, entry));
  const gz = gzipSync(entryBytes, { level: 9 }).length;
  const chunks = readdirSync(join(uiDir, "assets")).filter((name) => name.endsWith(".js"));
  console.log(`entry chunk ${entry}: ${kb(entryBytes.length)} KB raw, ${kb(gz)} KB gzip (target ≤ ${ENTRY_TARGET_KB} KB: ${gz / 1024 <= ENTRY_TARGET_KB ? "met" : "NOT met"})`);
  console.log(`JavaScript chunks: ${chunks.length}`);
}

interface Load {
  ready: number;
  firstPaint: number;
}

async function load(browser: Browser, url: string, ready: string, storage?: Record<string, string>): Promise<Load> {
  const context = await browser.newContext({ locale: "pt-BR" });
  try {
    if (storage) await startSignedIn(context, new URL(url).origin, storage);
    const page = await context.newPage();
    const started = performance.now();
    await page.goto(url, { waitUntil: "commit" });
    await page.locator(ready).first().waitFor({ timeout: 30_000 });
    const readyMs = performance.now() - started;
    // Paint time in the page's own clock (from navigation start).
    const firstPaint = await page.evaluate(() => performance.getEntriesByName("first-contentful-paint")[0]?.startTime ?? Number.NaN);
    return { ready: readyMs, firstPaint };
  } finally {
    await context.close();
  }
}

async function main(): Promise<void> {
  const { values } = parseArgs({ options: { ui: { type: "string" }, floor: { type: "string" }, work: { type: "string" }, runs: { type: "string", default: "7" }, baseline: { type: "string" } } });
  if (!values.ui || !values.work) throw new Error("usage: measure.ts --ui BUILD_DIR --work TMP_DIR [--floor FLOOR_BUILD_DIR] [--runs N] [--baseline OTHER_BUILD_DIR]");
  const runs = Math.max(3, Number(values.runs) || 7);
  const apiPort = Number(process.env.BENCH_API_PORT);
  if (!apiPort) throw new Error("BENCH_API_PORT is not set: start the bench with bench/ui/run.sh");
  chunkFigures(values.ui);
  writeFileSync(join(values.ui, BLANK_PAGE), '<!doctype html><html><head><meta charset="utf-8"><title>blank</title></head><body><p id="ready">ready</p></body></html>');

  const repo = resolve(import.meta.dirname, "..", "..");
  const uiPort = await freePort();
  // Other builds measured in the same run: the framework floor, and an earlier build
  // (made for the same API port) to compare a change.
  const extra = async (dir: string | undefined) => (dir ? { dir, port: await freePort() } : undefined);
  const floor = await extra(values.floor);
  const baseline = await extra(values.baseline);
  const servers = await Promise.all([floor, baseline].filter((each) => each !== undefined).map(({ dir, port }) => serveStatic(dir, port)));
  try {
    await withRig({ repo, work: values.work, apiPort, uiDir: values.ui, uiPort }, async ({ api, browser, uiBase: base }) => {
      const token = await apiSignIn(api, OWNER);
      const user: unknown = await (await fetch(`${api.baseUrl}/auth/me`, { headers: { Authorization: `Bearer ${token}` } })).json();
      const signedIn = signedInStorage(token, user);
      const cases = [
        { name: "blank page", path: `/${BLANK_PAGE}`, ready: "#ready", storage: undefined },
        { name: "/login", path: "/login", ready: "text=Bem-vindo de volta", storage: undefined },
        { name: "/board", path: "/board", ready: BOARD_READY, storage: signedIn },
      ];
      if (floor) {
        cases.push({ name: "framework floor (React + router, no app)", path: `http://localhost:${floor.port}/login`, ready: "text=Bem-vindo de volta", storage: undefined });
      }
      if (baseline) {
        const other = `http://localhost:${baseline.port}`;
        cases.push(
          { name: "baseline /login", path: other + "/login", ready: "text=Bem-vindo de volta", storage: undefined },
          { name: "baseline /board", path: other + "/board", ready: BOARD_READY, storage: signedIn },
        );
      }
      // Interleaved, so a busy moment of the machine weighs on every case alike, and the
      // order turns each round: on a loaded machine the place in the round alone moved a
      // case by tens of milliseconds.
      const figures = new Map(cases.map((c) => [c.name, [] as Load[]]));
      for (let i = 0; i < runs; i++) {
        for (const c of [...cases.slice(i % cases.length), ...cases.slice(0, i % cases.length)]) {
          figures.get(c.name)!.push(await load(browser, c.path.startsWith("/") ? base + c.path : c.path, c.ready, c.storage));
        }
      }
      const blank = median(figures.get("blank page")!.map((f) => f.ready));
      for (const { name } of cases) {
        const loads = figures.get(name)!;
        const ready = median(loads.map((f) => f.ready));
        const paint = median(loads.map((f) => f.firstPaint));
        console.log(`${name}: ready ${ready.toFixed(0)} ms (${(ready / blank).toFixed(2)}× blank), first paint ${paint.toFixed(0)} ms — medians of ${runs} fresh loads`);
      }
    });
  } finally {
    for (const server of servers) await new Promise((done) => server.close(done));
  }
}

main().catch((error: unknown) => {
  // Figures only: a failed measurement is reported, not turned into a failing exit.
  console.error("ui bench: could not measure:", error);
});
