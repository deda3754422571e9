// The inbox against the real API server: a task assigned by someone else reaches the assignee's inbox and bell, and opens its card.
import { STORAGE_KEYS } from "../../ui/core/constants.ts";
import { apiCall, apiSignIn, check, DESIGNER, expectPath, OWNER, storeValues } from "./accounts.ts";
import type { BrowserTest } from "./suite.ts";

export const inboxTests: BrowserTest[] = [
  {
    name: "a task the owner assigns to the designer reaches the designer's bell and inbox, and opens its card",
    async run({ page, api, uiBase }) {
      const designer = await apiSignIn(api, DESIGNER);
      const user = (await apiCall(api, designer, "GET", "/auth/me")).body;
      // Start from an empty inbox, whatever earlier tests left.
      await apiCall(api, designer, "POST", "/me/inbox/read-all", {});
      await page.goto(`${uiBase}/login`);
      await storeValues(page, { [STORAGE_KEYS.token]: designer, [STORAGE_KEYS.user]: JSON.stringify(user), [STORAGE_KEYS.workspace]: "ws-aurora" });
      await page.goto(`${uiBase}/board`);
      const bell = page.locator("header").getByRole("link", { name: "Caixa de entrada" });
      await bell.waitFor();
      // The count has loaded once the page is quiet.
      await page.waitForLoadState("networkidle");
      check((await bell.getByTestId("badge").count()) === 0, "the bell shows a count before anything was assigned");

      const owner = await apiSignIn(api, OWNER);
      const created = await apiCall(api, owner, "POST", "/workspaces/ws-aurora/tasks", { title: "Arte do inbox", status: "REQUESTED", meta: { assignees: ["user-diego"] } });
      check(created.status === 200, `creating the task answered ${created.status}`);
      const taskId = (created.body as { id: string }).id;

      // The bell reloads on window focus.
      await page.evaluate(() => window.dispatchEvent(new Event("focus")));
      await bell.getByTestId("badge").getByText("1", { exact: true }).waitFor();

      await bell.click();
      await expectPath(page, "/inbox");
      const row = page.getByRole("button", { name: /Olívia Prado atribuiu a tarefa Arte do inbox a você/ });
      await row.first().waitFor();
      await row.first().click();
      // The board reads the task from the address and replaces it at once: wait from before the click, or the address may be gone.
      const opened = expectPath(page, `/board?task=${taskId}`);
      await page.getByRole("button", { name: "Abrir tarefa" }).click();
      await opened;
    },
  },
];
