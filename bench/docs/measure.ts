// Opens docs pages of a given size in headless Chromium and reports medians: time to the read-only
// view, time from "Editar" to an editable editor holding the last block, and key-to-paint latency
// while typing at the end of the page.
import { join } from "node:path";
import { parseArgs } from "node:util";
import type { Page } from "playwright-core";
import { apiCall, apiSignIn, OWNER } from "../../e2e/browser/accounts.ts";
import { median, runBench, signedInStorage, startSignedIn, withRig, WORKSPACE } from "../lib/browserBench.ts";

const WORDS = "roteiro pauta cliente campanha entrega revisão arte legenda calendário aprovação briefing métrica".split(" ");

function segment(text: string) {
  return { type: "text", plain_text: text, href: null, text: { content: text, link: null }, annotations: { bold: false, italic: false, strikethrough: false, underline: false, code: false, color: "default" } };
}

/** A realistic mix: headings every 25 blocks, runs of list items, paragraphs of about a dozen words. */
function documentOf(size: number) {
  return Array.from({ length: size }, (_, i) => {
    const words = Array.from({ length: 8 + (i % 7) }, (_, w) => WORDS[(i * 7 + w) % WORDS.length]).join(" ");
    const type = i % 25 === 0 ? "heading_2" : i % 5 === 1 ? "bulleted_list_item" : i % 5 === 2 ? "numbered_list_item" : "paragraph";
    const data: Record<string, unknown> = { rich_text: [segment(`${i + 1}. ${words}`)], color: "default" };
    if (type === "heading_2") data.is_toggleable = false;
    return { id: `b${i}`, type, data };
  });
}

interface Figures {
  openMs: number;
  editableMs: number;
  keyToPaintMs: number[];
}

async function measureOnce(page: Page, uiBase: string, pageId: string, size: number, keys: number): Promise<Figures> {
  const started = Date.now();
  await page.goto(`${uiBase}/docs?page=${pageId}`);
  await page.locator(`[data-block-id="b${size - 1}"]`).waitFor();
  const openMs = Date.now() - started;

  const clicked = Date.now();
  await page.getByRole("button", { name: "Editar", exact: true }).click();
  await page.waitForFunction(
    (count) => document.querySelectorAll('.bn-editor[contenteditable="true"] .bn-inline-content').length >= count,
    size,
    { polling: "raf", timeout: 120_000 },
  );
  const editableMs = Date.now() - clicked;

  await page.locator('.bn-editor[contenteditable="true"] .bn-inline-content').nth(size - 1).click();
  await page.keyboard.press("End");
  await page.evaluate(() => {
    const w = window as unknown as { keyLatencies: number[] };
    w.keyLatencies = [];
    let started = 0;
    document.addEventListener("keydown", () => (started = performance.now()), true);
    document.addEventListener(
      "input",
      () => {
        const from = started;
        // The frame after the change is painted once this frame's callbacks and the paint are done.
        requestAnimationFrame(() => setTimeout(() => w.keyLatencies.push(performance.now() - from), 0));
      },
      true,
    );
  });
  for (let i = 0; i < keys; i++) {
    await page.keyboard.type(String.fromCharCode(97 + (i % 26)));
    await page.waitForTimeout(60);
  }
  await page.waitForTimeout(300);
  const keyToPaintMs = await page.evaluate(() => (window as unknown as { keyLatencies: number[] }).keyLatencies);
  return { openMs, editableMs, keyToPaintMs };
}

async function main(): Promise<void> {
  const { values } = parseArgs({ options: { ui: { type: "string" }, work: { type: "string" }, "api-port": { type: "string" }, runs: { type: "string" }, size: { type: "string" } } });
  const repo = join(import.meta.dirname, "..", "..");
  const runs = Number(values.runs ?? 3);
  const sizes = [20, Number(values.size ?? 2000)];
  const apiPort = Number(values["api-port"]);
  await withRig({ repo, work: values.work!, apiPort, uiDir: values.ui!, uiPort: apiPort + 1000 }, async ({ api, browser, uiBase }) => {
    const token = await apiSignIn(api, OWNER);
    const user = (await apiCall(api, token, "GET", "/auth/me")).body;
    const results = new Map<number, Figures[]>();
    for (const size of sizes) {
      const created = await apiCall(api, token, "POST", `/workspaces/${WORKSPACE}/wiki`, { title: `Página de ${size} blocos`, parentId: null });
      const pageId = (created.body as { id: string }).id;
      const saved = await apiCall(api, token, "PATCH", `/workspaces/${WORKSPACE}/wiki/${pageId}`, { canonicalContent: documentOf(size) });
      if (saved.status !== 200) throw new Error(`storing the document answered ${saved.status}`);
      for (let run = 0; run < runs; run++) {
        const context = await browser.newContext({ locale: "pt-BR", viewport: { width: 1280, height: 800 } });
        await startSignedIn(context, uiBase, signedInStorage(token, user));
        const page = await context.newPage();
        page.setDefaultTimeout(120_000);
        const figures = await measureOnce(page, uiBase, pageId, size, 30);
        results.set(size, [...(results.get(size) ?? []), figures]);
        await context.close();
      }
    }
    const [base, big] = sizes.map((size) => {
      const list = results.get(size)!;
      return {
        size,
        open: median(list.map((f) => f.openMs)),
        editable: median(list.map((f) => f.editableMs)),
        key: median(list.flatMap((f) => f.keyToPaintMs)),
        keyP95: [...list.flatMap((f) => f.keyToPaintMs)].sort((a, b) => a - b)[Math.floor(list.flatMap((f) => f.keyToPaintMs).length * 0.95)] ?? NaN,
      };
    }) as [{ size: number; open: number; editable: number; key: number; keyP95: number }, { size: number; open: number; editable: number; key: number; keyP95: number }];
    console.log(`docs bench (headless Chromium, medians of ${runs} runs; typing: 30 keys per run)`);
    for (const row of [base, big]) {
      console.log(
        `  ${String(row.size).padStart(5)} blocks: open (read-only view) ${row.open.toFixed(0)} ms, "Editar" to editable ${row.editable.toFixed(0)} ms, key to paint median ${row.key.toFixed(1)} ms (p95 ${row.keyP95.toFixed(1)} ms)`,
      );
    }
    console.log(`  ratio ${big.size}/${base.size}: open ${(big.open / base.open).toFixed(2)}, editable ${(big.editable / base.editable).toFixed(2)}, key to paint ${(big.key / base.key).toFixed(2)}`);
  });
}

runBench("docs", main);
