// The task detail opened from the live board: editing and restoring versions, the designer's view,
// the stage menu's rules and a save that fails.
import type { Page } from "playwright-core";
import { apiCall, apiSignIn, check, DESIGNER, OWNER } from "./accounts.ts";
import type { ApiServerProcess } from "./serverProcess.ts";
import type { BrowserTest } from "./suite.ts";
import { waitUntil, openBoardAs } from "./boardPage.ts";

const WORKSPACE = "ws-aurora";

interface TaskAnswer {
  id: string;
  title: string;
  status: string;
}

/** A fresh card made through the API with every field the board writes (its version 1 is this content). */
async function newTask(api: ApiServerProcess, token: string, title: string, meta: Record<string, unknown> = {}): Promise<TaskAnswer> {
  // As the board writes a new card: a designer's save must find every field it sends unchanged.
  const whole = {
    type: "SOCIAL", urgent: false, date: null, postTime: "", postAt: null, igMediaId: null, clients: [], assignees: [], briefing: "", caption: "", format: "", socials: [],
    checklist: null, references: [], briefingImages: [], briefingDoc: [], pinned: false, archived: false, archivedAt: null, deletedAt: null, planning: false,
    planningStatus: null, mesRef: null, feedbackCliente: null, clientUploads: [], feedApprovedAt: null, blockedBy: [], revisions: [], boardColumnKey: null, reelVideoUrl: null,
    ...meta,
  };
  const answer = await apiCall(api, token, "POST", `/workspaces/${WORKSPACE}/tasks`, { title, status: "REQUESTED", meta: whole });
  check(answer.status === 200 || answer.status === 201, `creating a task answered ${answer.status}`);
  return answer.body as TaskAnswer;
}

async function taskOnServer(api: ApiServerProcess, token: string, id: string): Promise<TaskAnswer> {
  const answer = await apiCall(api, token, "GET", `/tasks/${id}`);
  check(answer.status === 200, `reading task ${id} answered ${answer.status}`);
  return answer.body as TaskAnswer;
}

const card = (page: Page, id: string) => page.locator(`[data-testid="task-card"][data-task-id="${id}"]`);

async function openCard(page: Page, id: string) {
  await card(page, id).first().click();
  const detail = page.getByTestId("task-detail");
  await detail.waitFor();
  check((await detail.getAttribute("data-task-id")) === id, "the detail shows another card");
  return detail;
}

async function editTitle(page: Page, title: string) {
  await page.getByTestId("detail-title").click();
  await page.getByTestId("detail-title-input").fill(title);
  await page.keyboard.press("Enter");
  await page.getByTestId("detail-title").getByText(title, { exact: true }).waitFor();
}

export const detailTests: BrowserTest[] = [
  {
    name: "a card's title edited twice in the detail comes back by restoring version 1, in the dialog and on the board",
    async run({ page, api, uiBase }) {
      const token = await apiSignIn(api, OWNER);
      const first = `Roteiro ${Date.now()}`;
      const task = await newTask(api, token, first);
      await openBoardAs(page, api, uiBase, OWNER, { instagram: true });
      await openCard(page, task.id);

      await editTitle(page, `${first} (revisto)`);
      await waitUntil("the first edit is saved", async () => (await taskOnServer(api, token, task.id)).title === `${first} (revisto)`);
      await editTitle(page, `${first} (final)`);
      await waitUntil("the second edit is saved", async () => (await taskOnServer(api, token, task.id)).title === `${first} (final)`);
      await card(page, task.id).getByText(`${first} (final)`).waitFor();

      await page.getByRole("tab", { name: "Histórico" }).click();
      check((await page.getByTestId("history-log").getByText("Título editado").count()) === 2, "the local log does not hold both title edits");
      const versionOne = page.locator('[data-testid="version"][data-version="1"]');
      await versionOne.getByText(first, { exact: true }).waitFor();
      await versionOne.getByRole("button", { name: "Restaurar" }).click();
      await versionOne.getByRole("button", { name: "Confirmar" }).click();

      await page.getByTestId("detail-title").getByText(first, { exact: true }).waitFor();
      await card(page, task.id).getByText(first, { exact: true }).waitFor();
      await page.getByTestId("history-log").getByText("Versão restaurada").waitFor();
      await waitUntil("the restored title is on the server", async () => (await taskOnServer(api, token, task.id)).title === first);
      // The list was loaded again: the restore made a newer version with the first title.
      await waitUntil("the versions list shows the restore", async () => (await page.getByTestId("version").count()) > 3);
    },
  },
  {
    name: "a designer opening a card with change requests lands on Briefing e ajustes, has no Detalhes, no title editing and no delete, and still moves it",
    async run({ page, api, uiBase }) {
      const ownerToken = await apiSignIn(api, OWNER);
      const revision = { id: "rev-1", authorName: "Dono", createdAt: new Date().toISOString(), doc: [], resolved: false };
      const task = await newTask(api, ownerToken, `Peça com ajuste ${Date.now()}`, { revisions: [revision] });
      await openBoardAs(page, api, uiBase, DESIGNER, { instagram: true });
      const detail = await openCard(page, task.id);

      check((await page.getByRole("tab", { name: /Briefing e ajustes/ }).getAttribute("aria-selected")) === "true", "the designer did not land on Briefing e ajustes");
      check((await page.getByRole("tab", { name: "Detalhes" }).count()) === 0, "a designer sees the Detalhes tab");
      check((await detail.getByTestId("revision-count").textContent()) === "1", "the change-request count is not shown on the tab");
      check((await page.getByTestId("detail-title").count()) === 0, "a designer may edit the title");
      check((await page.getByRole("button", { name: "Excluir cartão" }).count()) === 0, "a designer is offered Excluir cartão");

      await page.getByTestId("stage-button").click();
      await page.getByRole("menuitemradio", { name: /Em Criação/ }).click();
      await page.getByTestId("stage-button").getByText("Em Criação").waitFor();
      await waitUntil("the designer's move is saved", async () => (await taskOnServer(api, ownerToken, task.id)).status === "IN_CREATION");
    },
  },
  {
    name: "choosing Agendado for a card without platforms in the stage menu shows the refusal in red and changes nothing",
    async run({ page, api, uiBase }) {
      const token = await apiSignIn(api, OWNER);
      const task = await newTask(api, token, `Sem plataformas ${Date.now()}`);
      await openBoardAs(page, api, uiBase, OWNER, { instagram: true });
      await openCard(page, task.id);
      let saves = 0;
      page.on("request", (request) => request.method() === "PATCH" && request.url().endsWith(`/tasks/${task.id}`) && saves++);

      await page.getByTestId("stage-button").click();
      await page.getByRole("menuitemradio", { name: /Agendado/ }).click();
      const notice = page.getByTestId("detail-notice");
      await notice.getByText("Marque ao menos uma rede social (ex.: Instagram) em Plataformas antes de agendar.").waitFor();
      check((await notice.getAttribute("data-tone")) === "error", "the refusal is not shown as an error");
      await page.getByTestId("stage-button").getByText("Solicitado").waitFor();
      await new Promise((done) => setTimeout(done, 500));
      check(saves === 0, `${saves} save(s) sent for a refused move`);
      // Escape closes the stage menu first, then the dialog.
      await page.getByTestId("stage-button").click();
      await page.getByRole("menu").waitFor();
      await page.keyboard.press("Escape");
      await page.getByRole("menu").waitFor({ state: "detached" });
      check((await page.getByTestId("task-detail").count()) === 1, "Escape on the stage menu closed the dialog");
      await page.keyboard.press("Escape");
      await page.getByTestId("task-detail").waitFor({ state: "detached" });
    },
  },
  {
    name: "a save that fails shows its message on the board and in the dialog, and the dialog keeps what was typed",
    async run({ page, api, uiBase }) {
      const token = await apiSignIn(api, OWNER);
      const title = `Título salvo ${Date.now()}`;
      const task = await newTask(api, token, title);
      await openBoardAs(page, api, uiBase, OWNER, { instagram: true });
      await openCard(page, task.id);
      await page.route(new RegExp(`/tasks/${task.id}$`), (route) =>
        route.request().method() === "PATCH"
          ? route.fulfill({ status: 500, contentType: "application/json", body: JSON.stringify({ message: "O servidor recusou a alteração." }) })
          : route.continue(),
      );

      await editTitle(page, `${title} editado`);
      await page.getByTestId("detail-notice").getByText("O servidor recusou a alteração.").waitFor();
      check((await page.getByTestId("board-notice").getByText("O servidor recusou a alteração.").count()) === 1, "the board does not show the failure");
      check((await page.getByTestId("detail-title").textContent()) === `${title} editado`, "the dialog lost the typed title");
      check((await taskOnServer(api, token, task.id)).title === title, "the server changed the title");
    },
  },
];
