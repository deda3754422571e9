// The column settings block on "/settings" against the real API server: a reorder and a rename are kept.
import type { Page } from "playwright-core";
import { apiCall, check, OWNER } from "./accounts.ts";
import type { BrowserTest } from "./suite.ts";
import { openAs } from "./boardPage.ts";

type Board = { columns: { id: string; key: string; name: string }[] };

/** The column keys in the order the block shows them. */
async function shownKeys(page: Page): Promise<string[]> {
  return page.locator("li[data-column]").evaluateAll((items) => items.map((item) => item.getAttribute("data-column") ?? ""));
}

export const taskTests: BrowserTest[] = [
  {
    name: "the column settings reorder and rename a column, and both are there after a reload",
    async run({ page, api, uiBase }) {
      // Signed in as the login page would leave it, with Estúdio Aurora active.
      const token = await openAs(page, api, uiBase, OWNER, "/settings");
      await page.getByText("Colunas do Kanban").waitFor();
      await page.locator('li[data-column="REQUESTED"]').waitFor();
      const before = await shownKeys(page);
      check(before[0] === "REQUESTED" && before[1] === "IN_CREATION", `columns shown as ${before.join(", ")}`);

      await page.locator('li[data-column="REQUESTED"]').getByRole("button", { name: "Mover para baixo" }).click();
      await page.getByText("Salvo ✓").waitFor();
      const name = page.getByRole("textbox", { name: "Nome da coluna Em Aprovação" });
      await name.fill("Com o cliente");
      await name.press("Enter");
      await page.getByRole("textbox", { name: "Nome da coluna Com o cliente" }).waitFor();
      await page.getByText("Salvo ✓").waitFor();

      await page.reload();
      await page.locator('li[data-column="REQUESTED"]').waitFor();
      const after = await shownKeys(page);
      check(after[0] === "IN_CREATION" && after[1] === "REQUESTED", `after a reload the columns are ${after.join(", ")}`);
      const kept = await page.locator('li[data-column="IN_APPROVAL"] input[type="text"]').inputValue();
      check(kept === "Com o cliente", `after a reload the renamed column reads "${kept}"`);

      // The server keeps the whole board, the column the page hides (SCHEDULED) in its place.
      const board = (await apiCall(api, token, "GET", "/workspaces/ws-aurora/board/columns")).body as Board;
      const keys = board.columns.map((column) => column.key).join(",");
      check(keys === "IN_CREATION,REQUESTED,IN_APPROVAL,IN_REVISION,APPROVED,SCHEDULED,POSTED", `server order ${keys}`);

      // The board tests that follow share this server: put the board back as the seed left it.
      const byKey = new Map(board.columns.map((column) => [column.key, column.id]));
      const renamed = byKey.get("IN_APPROVAL")!;
      await apiCall(api, token, "PATCH", `/workspaces/ws-aurora/board/columns/${renamed}`, { name: "Em Aprovação" });
      const order = ["REQUESTED", "IN_CREATION", "IN_APPROVAL", "IN_REVISION", "APPROVED", "SCHEDULED", "POSTED"].map((key) => byKey.get(key)!);
      await apiCall(api, token, "POST", "/workspaces/ws-aurora/board/columns/reorder", { order });
      const restored = (await apiCall(api, token, "GET", "/workspaces/ws-aurora/board/columns")).body as Board;
      check(
        restored.columns.map((column) => `${column.key}:${column.name}`).join(",").startsWith("REQUESTED:Solicitado,IN_CREATION:Em Criação,IN_APPROVAL:Em Aprovação"),
        "the board was not put back as the seed left it",
      );
    },
  },
];
