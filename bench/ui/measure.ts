// Measures a built web UI: entry chunk size (gzip), page chunks, and time to first render in headless Chromium.
import { readdirSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { parseArgs } from "node:util";
import { gzipSync } from "node:zlib";
import { chromium, type Browser } from "playwright-core";
import { ApiServerProcess } from "../../e2e/browser/serverProcess.ts";
import { serveStatic } from "../../e2e/browser/staticServer.ts";
import { apiSignIn, OWNER } from "../../e2e/browser/accounts.ts";

const API_PORT = 3151;
const UI_PORT = 4151;
const ENTRY_TARGET_KB = 150;
const CHROMIUM_ARGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync"];

const kb = (bytes: number) => (bytes / 1024).toFixed(1);
const median = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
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

async function firstRender(browser: Browser, url: string, ready: string, session?: { token: string; user: string }): Promise<number> {
  const context = await browser.newContext({ locale: "pt-BR" });
  try {
    if (session) {
      await context.addInitScript(([t, u]) => {
        localStorage.setItem("kestrel_token", t);
        localStorage.setItem("kestrel_user", u);
        localStorage.setItem("kestrel_workspace", "ws-aurora");
        localStorage.setItem("kestrel_storage_policy_ack_ws-aurora", "1");
      }, [session.token, session.user] as const);
    }
    const page = await context.newPage();
    const started = performance.now();
    await page.goto(url, { waitUntil: "commit" });
    await page.locator(ready).first().waitFor({ timeout: 30_000 });
    return performance.now() - started;
  } finally {
    await context.close();
  }
}

async function main(): Promise<void> {
  const { values } = parseArgs({ options: { ui: { type: "string" }, work: { type: "string" }, runs: { type: "string", default: "5" } } });
  if (!values.ui || !values.work) throw new Error("usage: measure.ts --ui BUILD_DIR --work TMP_DIR [--runs N]");
  const runs = Math.max(5, Number(values.runs) || 5);
  chunkFigures(values.ui);

  const repo = resolve(import.meta.dirname, "..", "..");
  const api = new ApiServerProcess(repo, API_PORT, join(values.work, "server.sqlite"), join(values.work, "server.log"), join(values.work, "pids"));
  const ui = await serveStatic(values.ui, UI_PORT);
  let browser: Browser | undefined;
  try {
    await api.start();
    browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: CHROMIUM_ARGS });
    const token = await apiSignIn(api, OWNER);
    const user = JSON.stringify(await (await fetch(`${api.baseUrl}/auth/me`, { headers: { Authorization: `Bearer ${token}` } })).json());
    const base = `http://localhost:${UI_PORT}`;
    const cases = [
      { name: "/login", ready: "text=Bem-vindo de volta", session: undefined },
      { name: "/board", ready: '[data-testid="signed-in-user"]', session: { token, user } },
    ];
    for (const { name, ready, session } of cases) {
      const times: number[] = [];
      for (let i = 0; i < runs; i++) times.push(await firstRender(browser, base + name, ready, session));
      console.log(`first render of ${name}: median ${median(times).toFixed(0)} ms over ${runs} cold loads (min ${Math.min(...times).toFixed(0)}, max ${Math.max(...times).toFixed(0)})`);
    }
  } finally {
    await browser?.close().catch(() => undefined);
    await api.stop();
    await new Promise((done) => ui.close(done));
  }
}

main().catch((error: unknown) => {
  // Figures only: a failed measurement is reported, not turned into a failing exit.
  console.error("ui bench: could not measure:", error);
});
