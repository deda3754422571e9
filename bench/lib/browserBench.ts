// What the browser benches share: a fresh API server, the built UI and headless Chromium
// started together and stopped however the measuring ends, the signed-in storage a page
// starts from, and how a bench's outcome becomes its exit code.
import { join } from "node:path";
import { chromium, type Browser, type BrowserContext } from "playwright-core";
import { ApiServerProcess } from "../../e2e/browser/serverProcess.ts";
import { serveStatic } from "../../e2e/browser/staticServer.ts";
import { CHROMIUM_ARGS, chromiumPath } from "../../e2e/chromium.mjs";
import { COOKIES, STORAGE_KEY_PREFIXES, STORAGE_KEYS } from "../../ui/core/constants.ts";

export const WORKSPACE = "ws-aurora";

export interface RigOptions {
  repo: string;
  /** The run's temporary folder: the server's database, its log and the pids file run.sh stops. */
  work: string;
  apiPort: number;
  uiDir: string;
  uiPort: number;
}

export interface Rig {
  api: ApiServerProcess;
  browser: Browser;
  uiBase: string;
}

/** Starts the API server, serves `uiDir` and launches Chromium, runs `measure`, then stops all three even when it throws. */
export async function withRig(options: RigOptions, measure: (rig: Rig) => Promise<void>): Promise<void> {
  const { repo, work, apiPort, uiDir, uiPort } = options;
  const api = new ApiServerProcess(repo, apiPort, join(work, "server.sqlite"), join(work, "server.log"), join(work, "pids"));
  const ui = await serveStatic(uiDir, uiPort);
  let browser: Browser | undefined;
  try {
    await api.start();
    browser = await chromium.launch({ executablePath: chromiumPath(), args: CHROMIUM_ARGS });
    await measure({ api, browser, uiBase: `http://localhost:${uiPort}` });
  } finally {
    await browser?.close().catch(() => undefined);
    await api.stop();
    await new Promise((done) => ui.close(done));
  }
}

/** Browser-storage values for `token`'s session as the login page leaves it: the demo agency active, its storage notice read. */
export function signedInStorage(token: string, user: unknown): Record<string, string> {
  return {
    [STORAGE_KEYS.token]: token,
    [STORAGE_KEYS.user]: JSON.stringify(user),
    [STORAGE_KEYS.workspace]: WORKSPACE,
    [STORAGE_KEY_PREFIXES.storagePolicyAck + WORKSPACE]: "1",
  };
}

/**
 * Starts every page of `context` signed in as the sign-in leaves it: `storage` (from
 * `signedInStorage`) in browser storage, and the token's mirror cookie for `origin`
 * (without it the page's first token read writes it, a cost no user pays).
 */
export async function startSignedIn(context: BrowserContext, origin: string, storage: Record<string, string>): Promise<void> {
  await context.addInitScript((values) => {
    for (const [name, value] of Object.entries(values)) localStorage.setItem(name, value);
  }, storage);
  const token = storage[STORAGE_KEYS.token];
  if (token) await context.addCookies([{ name: COOKIES.token, value: encodeURIComponent(token), url: origin, sameSite: "Lax" }]);
}

/** Runs a bench's `main`: exit 0 once it has printed its figures, 1 with the error when it could not run. */
export function runBench(name: string, main: () => Promise<void>): void {
  main().then(
    () => process.exit(0),
    (error: unknown) => {
      console.error(`${name} bench: could not run:`, error);
      process.exit(1);
    },
  );
}

export function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid]! : (sorted[mid - 1]! + sorted[mid]!) / 2;
}
