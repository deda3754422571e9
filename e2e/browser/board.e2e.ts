// The live board in a real browser: two people moving cards, the move rules, a failed save,
// roles, hidden columns and the keyboard.
import type { Page } from "playwright-core";
import { apiCall, apiSignIn, check, DESIGNER, OWNER } from "./accounts.ts";
import type { ApiServerProcess } from "./serverProcess.ts";
import type { BrowserTest, TestContext } from "./suite.ts";
import { openBoardAs, secondPerson, waitUntil, WORKSPACE } from "./boardPage.ts";

interface Task {
  id: string;
  title: string;
  status: string;
  meta?: { socials?: string[]; deletedAt?: string | null; archived?: boolean; boardColumnKey?: string | null; blockedBy?: string[] } | null;
}

const column = (page: Page, label: string) => page.locator('[data-testid="board-column"]', { has: page.locator('[data-testid="column-label"]', { hasText: new RegExp(`^${label}$`) }) });
const card = (page: Page, id: string) => page.locator(`[data-testid="task-card"][data-task-id="${id}"]`);

/**
 * The column label a card is drawn in; undefined when it is on no column, or "moving" while the
 * list animation still shows the card leaving one column as it enters another.
 */
async function columnOf(page: Page, id: string): Promise<string | undefined> {
  return page.evaluate((cardId) => {
    const labels = new Set(
      [...document.querySelectorAll(`[data-testid="task-card"][data-task-id="${cardId}"]`)].map(
        (element) => element.closest('[data-testid="board-column"]')?.querySelector('[data-testid="column-label"]')?.textContent ?? "",
      ),
    );
    return labels.size > 1 ? "moving" : [...labels][0];
  }, id);
}

/** Waits (up to `ms`) until the card is drawn in `label` alone. */
async function landsIn(page: Page, id: string, label: string, ms = 2000): Promise<void> {
  await waitUntil(`card ${id} is in ${label} (it is in ${await columnOf(page, id)})`, async () => (await columnOf(page, id)) === label, ms);
}

async function tasksOf(api: ApiServerProcess, token: string): Promise<Task[]> {
  const answer = await apiCall(api, token, "GET", `/workspaces/${WORKSPACE}/tasks`);
  check(answer.status === 200, `task list answered ${answer.status}`);
  return answer.body as Task[];
}

async function statusOnServer(api: ApiServerProcess, token: string, id: string): Promise<string | undefined> {
  return (await tasksOf(api, token)).find((task) => task.id === id)?.status;
}

/** An active card in `status` that nothing blocks; `noPlatforms` asks for one without platforms. */
async function cardIn(api: ApiServerProcess, token: string, status: string, noPlatforms = false, skip: string[] = []): Promise<Task> {
  const found = (await tasksOf(api, token)).find(
    (task) =>
      task.status === status &&
      !skip.includes(task.id) &&
      !task.meta?.deletedAt &&
      !task.meta?.archived &&
      !task.meta?.boardColumnKey &&
      (task.meta?.blockedBy ?? []).length === 0 &&
      (!noPlatforms || (task.meta?.socials ?? []).length === 0),
  );
  check(found !== undefined, `no seeded card in ${status}${noPlatforms ? " without platforms" : ""}`);
  return found;
}

/** Counts "board:cardmove" frames the page sends on its socket. */
function countSentMoves(page: Page): () => number {
  let sent = 0;
  page.on("websocket", (socket) => socket.on("framesent", (frame) => typeof frame.payload === "string" && frame.payload.includes("board:cardmove") && sent++));
  return () => sent;
}

/** Runs `body` with the owner on `page` and the designer in a browser of their own, both on the board and seeing each other; gives the owner's token. */
async function withDesignerAlongside({ page, browser, api, uiBase }: TestContext, body: (token: string, other: Page) => Promise<void>): Promise<void> {
  const other = await secondPerson(browser);
  try {
    const token = await openBoardAs(page, api, uiBase, OWNER, { instagram: true, width: 2300 });
    await openBoardAs(other.page, api, uiBase, DESIGNER, { instagram: true, width: 2300 });
    await page.getByTestId("presence-bar").getByText("2 online").waitFor();
    await body(token, other.page);
  } finally {
    await other.context.close();
  }
}

export const boardTests: BrowserTest[] = [
  {
    name: "a card dragged by one person lands in the other column for the other person within a second, highlighted, and is saved",
    async run(t) {
      const { page, api } = t;
      await withDesignerAlongside(t, async (token, other) => {
        const moving = await cardIn(api, token, "REQUESTED");
        check((await columnOf(other, moving.id)) === "Solicitado", "the card does not start in Solicitado for the other person");

        await card(page, moving.id).dragTo(column(page, "Em Alteração").getByTestId("column-cards"));
        const droppedAt = Date.now();
        await landsIn(page, moving.id, "Em Alteração");
        await waitUntil("the other person sees the card moved", async () => (await columnOf(other, moving.id)) === "Em Alteração", 1000);
        check(Date.now() - droppedAt <= 1000, "the move took longer than a second to reach the other person");
        check((await card(other, moving.id).getAttribute("data-highlight")) === "moved", "the moved card is not highlighted for the other person");
        await waitUntil("the save reaches the server", async () => (await statusOnServer(api, token, moving.id)) === "IN_REVISION");
      });
    },
  },
  {
    name: "a card without platforms dropped on Agendado is refused with its message, no save is sent and the other person sees nothing",
    async run(t) {
      const { page, api } = t;
      await withDesignerAlongside(t, async (token, other) => {
        const refused = await cardIn(api, token, "APPROVED", true).catch(() => cardIn(api, token, "IN_CREATION", true));
        const from = await columnOf(page, refused.id);
        let saves = 0;
        page.on("request", (request) => request.method() === "PATCH" && request.url().includes(`/tasks/${refused.id}`) && saves++);
        const sent = countSentMoves(page);

        await card(page, refused.id).dragTo(column(page, "Agendado").getByTestId("column-cards"));
        await page.getByTestId("board-notice").getByText("Marque ao menos uma rede social (ex.: Instagram) em Plataformas antes de agendar.").waitFor();
        await landsIn(page, refused.id, from!);
        await new Promise((done) => setTimeout(done, 1200));
        check(saves === 0, `${saves} save(s) sent for a refused move`);
        check(sent() === 0, "a refused move was sent to the others");
        check((await columnOf(other, refused.id)) === from, "the other person saw the refused card move");
        check((await statusOnServer(api, token, refused.id)) === refused.status, "the server changed a refused card");
      });
    },
  },
  {
    name: "a move whose save fails goes back to its column and is not sent to anyone",
    async run({ page, api, uiBase }) {
      const token = await openBoardAs(page, api, uiBase, OWNER, { instagram: true, width: 2300 });
      const failing = await cardIn(api, token, "IN_APPROVAL");
      const sent = countSentMoves(page);

      await page.route(new RegExp(`/tasks/${failing.id}$`), async (route) => {
        if (route.request().method() !== "PATCH") return route.continue();
        // Held long enough to see the card where it was dropped.
        await new Promise((done) => setTimeout(done, 1500));
        await route.fulfill({ status: 500, body: "{}" });
      });
      await card(page, failing.id).dragTo(column(page, "Aprovado").getByTestId("column-cards"));
      await landsIn(page, failing.id, "Aprovado", 1200);
      await waitUntil("the card is back in Em Aprovação", async () => (await columnOf(page, failing.id)) === "Em Aprovação");
      await new Promise((done) => setTimeout(done, 500));
      check(sent() === 0, "a move that was not saved was sent to the others");
      check((await statusOnServer(api, token, failing.id)) === "IN_APPROVAL", "the server changed the card");
    },
  },
  {
    name: "a designer moves cards but is offered no delete",
    async run({ page, api, uiBase }) {
      const ownerToken = await apiSignIn(api, OWNER);
      await openBoardAs(page, api, uiBase, DESIGNER, { instagram: true, width: 2300 });
      check((await page.getByTestId("card-trash").count()) === 0, "a designer has the card's delete button");
      const moving = await cardIn(api, ownerToken, "APPROVED");
      await card(page, moving.id).click({ button: "right" });
      await page.getByRole("menuitem", { name: "Abrir" }).waitFor();
      check((await page.getByRole("menuitem", { name: "Excluir" }).count()) === 0, "a designer's card menu offers Excluir");
      await page.getByRole("menuitem", { name: "Abrir" }).click();
      await page.getByTestId("task-detail").waitFor();
      await page.keyboard.press("Escape");
      await page.getByTestId("task-detail").waitFor({ state: "detached" });

      await card(page, moving.id).dragTo(column(page, "Em Criação").getByTestId("column-cards"));
      await waitUntil("the designer's move is saved", async () => (await statusOnServer(api, ownerToken, moving.id)) === "IN_CREATION");
    },
  },
  {
    name: "a hidden standard column hides its cards and shows them in no other column",
    async run({ page, api, uiBase }) {
      const token = await openBoardAs(page, api, uiBase, OWNER, { instagram: true, width: 2300 });
      const approved = (await tasksOf(api, token)).filter((task) => task.status === "APPROVED" && !task.meta?.deletedAt && !task.meta?.archived && !task.meta?.boardColumnKey);
      check(approved.length > 0, "no approved card to hide");
      await column(page, "Aprovado").getByTestId("column-remove").click();
      const dialog = page.getByRole("dialog", { name: "Ocultar coluna" });
      const confirm = dialog.getByRole("button", { name: "Ocultar coluna" });
      await dialog.getByPlaceholder("Aprovado").fill("aprovado");
      check(await confirm.isDisabled(), "the confirmation accepts a name in another letter case");
      await dialog.getByPlaceholder("Aprovado").fill("Aprovado ");
      await confirm.click();

      await page.getByTestId("hidden-columns").getByText("Colunas ocultas (1):").waitFor();
      check((await column(page, "Aprovado").count()) === 0, "the hidden column is still drawn");
      for (const task of approved) check((await card(page, task.id).count()) === 0, `card ${task.id} of the hidden column is still shown`);

      await page.getByTestId("hidden-columns").getByRole("button", { name: /Reexibir/ }).click();
      await column(page, "Aprovado").waitFor();
      check((await columnOf(page, approved[0]!.id)) === "Aprovado", "the shown-again column lost its cards");
    },
  },
  {
    name: "a card moves between columns with the keyboard alone, and the move is saved",
    async run({ page, api, uiBase }) {
      const token = await openBoardAs(page, api, uiBase, OWNER, { instagram: true, width: 2300 });
      const moving = await cardIn(api, token, "IN_REVISION");
      await card(page, moving.id).focus();
      await page.keyboard.press("Space");
      await page.getByTestId("board-announcer").getByText(/levantado/).waitFor();
      await page.keyboard.press("ArrowRight");
      await page.keyboard.press("Space");
      await landsIn(page, moving.id, "Aprovado");
      await page.getByTestId("board-announcer").getByText(`Cartão ${moving.title} solto na coluna Aprovado.`).waitFor();
      await waitUntil("the keyboard move is saved", async () => (await statusOnServer(api, token, moving.id)) === "APPROVED");
      await waitUntil("the moved card keeps the focus", async () => page.evaluate((id) => (document.activeElement as HTMLElement | null)?.dataset.taskId === id, moving.id));
    },
  },
];
