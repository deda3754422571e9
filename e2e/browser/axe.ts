// Accessibility check of the page as it stands, with axe-core's WCAG 2.2 AA rules.
import { createRequire } from "node:module";
import { readFileSync } from "node:fs";
import type { Page } from "playwright-core";

const AXE_SOURCE = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
const TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"];

interface Violation {
  id: string;
  impact: string | null;
  help: string;
  nodes: { target: unknown[] }[];
}

/** The WCAG A/AA violations on the page, one line each ("rule (impact): help — targets"). */
export async function accessibilityViolations(page: Page): Promise<string[]> {
  // Colours are measured as drawn: a card still fading into its new column
  // would read as low contrast. Finite animations get up to 2 s to end.
  await page.evaluate(async () => {
    const running = document.getAnimations().filter((animation) => animation.effect?.getComputedTiming().endTime !== Infinity);
    await Promise.race([Promise.allSettled(running.map((animation) => animation.finished)), new Promise((done) => setTimeout(done, 2000))]);
  });
  // Loaded into the page each time: a navigation drops whatever was injected before.
  await page.evaluate(AXE_SOURCE);
  const violations = (await page.evaluate(
    async (tags) => (await (window as unknown as { axe: { run(context: Document, options: unknown): Promise<{ violations: unknown[] }> } }).axe.run(document, { runOnly: { type: "tag", values: tags } })).violations,
    TAGS,
  )) as Violation[];
  return violations.map((v) => `${v.id} (${v.impact ?? "?"}): ${v.help} — ${v.nodes.map((n) => JSON.stringify(n.target)).join(", ")}`);
}
