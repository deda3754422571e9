// Browser end-to-end tests: headless Chromium (driven by playwright-core) against
// the built web UI and a fresh local API server. Prints "N passed, N failed".
import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { parseArgs } from "node:util";
import { chromium, type Browser } from "playwright-core";
import { ApiServerProcess } from "./serverProcess.ts";
import { serveStatic } from "./staticServer.ts";
import { loginTests } from "./login.e2e.ts";
import { workspaceTests } from "./workspaces.e2e.ts";
import { shellTests } from "./shell.e2e.ts";
import { presenceTests } from "./presence.e2e.ts";
import { storageTests } from "./storage.e2e.ts";
import { taskTests } from "./tasks.e2e.ts";
import { docsTests } from "./docs.e2e.ts";
import { capacityTests } from "./capacity.e2e.ts";
import { feedTests } from "./feed.e2e.ts";
import { boardTests } from "./board.e2e.ts";
import { inboxTests } from "./inbox.e2e.ts";
import { detailTests } from "./detail.e2e.ts";
import { detailArtTests } from "./detail-art.e2e.ts";
import { detailBriefingTests } from "./detail-briefing.e2e.ts";
import type { Suite } from "./suite.ts";
import { accessibilityViolations } from "./axe.ts";
import { CHROMIUM_ARGS, chromiumPath, freePort } from "../chromium.mjs";
import { STORAGE_KEY_PREFIXES } from "../../ui/core/constants.ts";

async function main(): Promise<number> {
  const { values } = parseArgs({ options: { ui: { type: "string" }, work: { type: "string" } } });
  if (!values.ui || !values.work) throw new Error("usage: main.ts --ui BUILD_DIR --work TMP_DIR");
  const repo = resolve(import.meta.dirname, "..", "..");
  const artifacts = join(repo, "e2e", "artifacts", "browser");
  mkdirSync(artifacts, { recursive: true });

  // The UI was built against this API port (run.sh chooses it).
  const API_PORT = Number(process.env.E2E_API_PORT);
  if (!API_PORT) throw new Error("E2E_API_PORT is not set: start the suite with e2e/browser/run.sh");
  const UI_PORT = Number(process.env.E2E_UI_PORT) || (await freePort());
  const api = new ApiServerProcess(repo, API_PORT, join(values.work, "server.sqlite"), join(values.work, "server.log"), join(values.work, "pids"));
  const ui = await serveStatic(values.ui, UI_PORT);
  let browser: Browser | undefined;
  let passed = 0;
  let failed = 0;
  try {
    await api.start();
    browser = await chromium.launch({ executablePath: chromiumPath(), args: CHROMIUM_ARGS });
    const suite: Suite = { browser, api, uiBase: `http://localhost:${UI_PORT}` };

    const all = [...loginTests, ...workspaceTests, ...shellTests, ...presenceTests, ...taskTests, ...docsTests, ...capacityTests, ...feedTests, ...storageTests, ...boardTests, ...inboxTests, ...detailTests, ...detailArtTests, ...detailBriefingTests];
    // E2E_ONLY: run only the tests whose name holds this text.
    const only = process.env.E2E_ONLY;
    for (const test of all.filter((each) => !only || each.name.includes(only))) {
      // Portuguese browser: the interface starts in its source language.
      const context = await browser.newContext({ locale: "pt-BR" });
      // The seeded workspaces' owners have read the storage notice, so its dialog does not cover the pages under test.
      await context.addInitScript((prefix) => {
        for (const id of ["ws-aurora", "ws-solar"]) localStorage.setItem(prefix + id, "1");
      }, STORAGE_KEY_PREFIXES.storagePolicyAck);
      const page = await context.newPage();
      page.setDefaultTimeout(15_000);
      // What the page said and where it went, printed when the test fails.
      const pageLog: string[] = [];
      page.on("console", (message) => pageLog.push(`console.${message.type()}: ${message.text()}`));
      page.on("pageerror", (error) => pageLog.push(`page error: ${error.message}`));
      page.on("framenavigated", (frame) => {
        if (frame === page.mainFrame()) pageLog.push(`navigated: ${frame.url()}`);
      });
      try {
        await test.run({ ...suite, page, context });
        // Every page a test leaves behind is checked against WCAG 2.2 AA; a violation fails the test.
        const violations = await accessibilityViolations(page);
        if (violations.length > 0) throw new Error(`accessibility (${page.url()}):\n${violations.join("\n")}`);
        passed++;
        console.log(`  ✓ ${test.name}`);
      } catch (error) {
        failed++;
        const shot = join(artifacts, `${test.name.replace(/[^\w]+/g, "-")}.png`);
        await page.screenshot({ path: shot }).catch(() => undefined);
        const said = pageLog.slice(-15).map((line) => `\n        ${line.slice(0, 300)}`).join("");
        console.log(`  ✗ ${test.name}\n      ${String(error instanceof Error ? error.message : error).split("\n").join("\n      ")}\n      screenshot: ${shot}\n      page (last lines):${said}`);
      } finally {
        await context.close();
      }
    }
  } finally {
    await browser?.close().catch(() => undefined);
    await api.stop();
    await new Promise((done) => ui.close(done));
  }
  console.log(`${passed} passed, ${failed} failed`);
  return failed === 0 && passed > 0 ? 0 : 1;
}

main().then(
  (code) => process.exit(code),
  (error: unknown) => {
    console.error("browser e2e: could not run:", error);
    console.log("0 passed, 1 failed");
    process.exit(1);
  },
);
