// Presence on the board page in a real browser: two people on one workspace see each other and each other's pointer.
import type { Page } from "playwright-core";
import { check, DESIGNER, OWNER, type Account } from "./accounts.ts";
import type { ApiServerProcess } from "./serverProcess.ts";
import type { BrowserTest } from "./suite.ts";
import { openAs, secondPerson, waitUntil } from "./boardPage.ts";

/** Opens /board signed in as `account` on the demo agency, and waits for the page's presence area. */
async function openBoard(page: Page, api: ApiServerProcess, uiBase: string, account: Account): Promise<void> {
  await openAs(page, api, uiBase, account, "/board");
  await page.getByTestId("presence-bar").waitFor();
}

/** The pointer's position as drawn, from its transform. */
async function drawnAt(page: Page, userId: string): Promise<{ x: number; y: number } | undefined> {
  const transform = await page.locator(`[data-testid="live-cursor"][data-user-id="${userId}"]`).evaluate((e) => (e as HTMLElement).style.transform);
  const match = /translate\(([-\d.]+)px, ([-\d.]+)px\)/.exec(transform);
  return match ? { x: Number(match[1]), y: Number(match[2]) } : undefined;
}

export const presenceTests: BrowserTest[] = [
  {
    name: "two people on the same workspace see each other in the presence bar and see the other's pointer move",
    async run({ page, browser, api, uiBase }) {
      const other = await secondPerson(browser);
      try {
        const designerPage = other.page;
        await openBoard(page, api, uiBase, OWNER);
        await openBoard(designerPage, api, uiBase, DESIGNER);
        for (const p of [page, designerPage]) {
          const bar = p.getByTestId("presence-bar");
          await bar.getByText("2 online").waitFor();
          const label = await bar.getAttribute("aria-label");
          check(label === `2 online: ${DESIGNER.name}, ${OWNER.name}`, `presence bar labelled ${label}`);
        }

        // The designer moves the mouse over the board; the owner sees the pointer follow.
        const area = await designerPage.getByTestId("presence-area").boundingBox();
        check(area !== null, "no presence area");
        const targets = [
          { x: 60, y: 80 },
          { x: 260, y: 190 },
        ];
        const pointer = page.locator('[data-testid="live-cursor"][data-user-id="user-diego"]');
        for (const target of targets) {
          await designerPage.mouse.move(area.x + target.x, area.y + target.y, { steps: 5 });
          await pointer.waitFor();
          await waitUntil(`the pointer is drawn at ${JSON.stringify(target)}`, async () => {
            const at = await drawnAt(page, "user-diego");
            return at !== undefined && Math.abs(at.x - target.x) <= 1 && Math.abs(at.y - target.y) <= 1;
          });
        }
        check((await pointer.textContent()) === DESIGNER.name, `the pointer is named ${await pointer.textContent()}`);
        check((await designerPage.locator('[data-testid="live-cursor"]').count()) === 0, "the designer sees a pointer though the owner never moved");

        // The designer leaves: gone from the bar and from the board at once.
        await other.context.close();
        await page.getByTestId("presence-bar").getByText("1 online").waitFor();
        await pointer.waitFor({ state: "detached" });
      } finally {
        await other.context.close();
      }
    },
  },
];
