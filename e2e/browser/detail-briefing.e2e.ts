// The card's briefing tab in a real browser: a briefing typed in the block editor survives a
// reload, a comment with an @mention is listed with the mention highlighted, and the brand kit
// comes from the client's own record.
import type { Page } from "playwright-core";
import { apiCall, check, DESIGNER, OWNER } from "./accounts.ts";
import type { ApiServerProcess } from "./serverProcess.ts";
import type { BrowserTest } from "./suite.ts";
import { openBoardAs, secondPerson, waitUntil, WORKSPACE } from "./boardPage.ts";

interface Task {
  id: string;
  title: string;
  meta?: { clients?: string[]; briefing?: string; deletedAt?: string | null; archived?: boolean; planning?: boolean } | null;
}

/** Opens the card from the board on its "Briefing e ajustes" tab. */
async function openBriefing(page: Page, id: string): Promise<void> {
  await page.locator(`[data-testid="task-card"][data-task-id="${id}"]`).click();
  await page.getByTestId("task-detail").waitFor();
  await page.getByRole("tab", { name: /^Briefing e ajustes/ }).click();
  await page.locator('[data-testid="briefing-editor"] .ProseMirror').first().waitFor();
}

async function padariaCard(api: ApiServerProcess, token: string): Promise<Task> {
  const tasks = (await apiCall(api, token, "GET", `/workspaces/${WORKSPACE}/tasks`)).body as Task[];
  const found = tasks.find((t) => t.meta?.clients?.includes("Padaria Sol") && !t.meta?.deletedAt && !t.meta?.archived && !t.meta?.planning);
  check(found !== undefined, "no active Padaria Sol card in the seed");
  return found;
}

export const detailBriefingTests: BrowserTest[] = [
  {
    name: "a briefing typed in the card is there after a reload; a comment's @mention is highlighted; the brand kit is the client's",
    async run({ page, api, uiBase }) {
      const token = await openBoardAs(page, api, uiBase, OWNER);
      const task = await padariaCard(api, token);
      await openBriefing(page, task.id);

      const typed = `Briefing do teste ${Date.now().toString(36)}`;
      const editor = page.locator('[data-testid="briefing-editor"] [contenteditable="true"]');
      await editor.click();
      await page.keyboard.press("Control+End");
      await page.keyboard.press("Enter");
      await page.keyboard.type(typed);
      await waitUntil("the briefing is saved", async () => {
        const saved = (await apiCall(api, token, "GET", `/tasks/${task.id}`)).body as Task;
        return saved.meta?.briefing?.includes(typed) === true;
      });

      await page.reload();
      await page.getByTestId("task-card").first().waitFor();
      await openBriefing(page, task.id);
      await waitUntil("the reopened editor shows the briefing", async () => (await editor.textContent())?.includes(typed) === true);

      const composer = page.getByLabel("Mensagem… (use @ para mencionar)");
      await composer.click();
      await composer.pressSequentially("Pode revisar, @dieg");
      await page.getByTestId("task-comments").getByRole("option", { name: /Diego Martins/ }).waitFor();
      await composer.press("Enter");
      await composer.pressSequentially("hoje?");
      check((await composer.inputValue()) === `Pode revisar, @${DESIGNER.name} hoje?`, `the composer holds "${await composer.inputValue()}"`);
      await composer.press("Enter");
      const listed = page.getByTestId("task-comment").filter({ hasText: "Pode revisar," });
      await listed.waitFor();
      check((await listed.getByTestId("comment-mention").textContent()) === `@${DESIGNER.name}`, "the mention is not highlighted");
      check((await composer.inputValue()) === "", "the composer was not emptied after sending");

      await page.getByRole("tab", { name: "Brandkit" }).click();
      await page.getByTestId("brandkit").waitFor();
      check((await page.getByTestId("brandkit").textContent())?.includes("#F5A623") === true, "the client's colour is not in its brand kit");
    },
  },
  {
    name: "two people in the same card's full-screen briefing see each other's pointer; Escape leaves the full screen",
    async run({ page, api, uiBase, browser }) {
      const token = await openBoardAs(page, api, uiBase, OWNER);
      const task = await padariaCard(api, token);
      const { page: designer } = await secondPerson(browser);
      try {
        await openBoardAs(designer, api, uiBase, DESIGNER);
        for (const each of [page, designer]) {
          await openBriefing(each, task.id);
          await each.getByRole("button", { name: "Abrir em tela cheia" }).click();
          await each.getByTestId("briefing-fullscreen").waitFor();
        }
        const pointer = page.locator('[data-testid="briefing-fullscreen"] [data-testid="live-cursor"][data-user-id="user-diego"]');
        await waitUntil("the owner sees the designer's pointer", async () => {
          await designer.mouse.move(300 + Math.random() * 200, 300 + Math.random() * 200, { steps: 4 });
          return (await pointer.count()) === 1;
        });
        // Away from any text field, Escape closes the full screen and leaves the card open.
        await page.getByRole("button", { name: "Recolher" }).first().focus();
        await page.keyboard.press("Escape");
        await page.getByTestId("briefing-fullscreen").waitFor({ state: "detached" });
        check((await page.getByTestId("task-detail").count()) === 1, "Escape in the full-screen briefing closed the card too");
      } finally {
        await designer.context().close();
      }
    },
  },
];
