import type { Page } from "playwright-core";
import type { BrowserTest } from "./suite.ts";
import { apiCall, apiSignIn, check, DESIGNER, MEMBER, OWNER, signIn, type Account } from "./accounts.ts";
import type { ApiServerProcess } from "./serverProcess.ts";
import { STORAGE_KEY_PREFIXES } from "../../ui/core/constants.ts";

/** Signs in and settles on the demo agency (owners of two workspaces choose it). */
export async function enterAurora(page: Page, api: ApiServerProcess, uiBase: string, account: Account): Promise<void> {
  await signIn(page, api, uiBase, account);
  // With one workspace the chooser passes on to the board by itself.
  const chooser = page.getByRole("button", { name: /Estúdio Aurora/ });
  await Promise.race([page.waitForURL((url) => url.pathname === "/board"), chooser.waitFor()]);
  if (new URL(page.url()).pathname !== "/board") await chooser.click({ timeout: 2_000 }).catch(() => undefined);
  await page.waitForURL((url) => url.pathname === "/board");
}

interface Category {
  name: string;
  services: { name: string; baseHours: number }[];
}

export const capacityTests: BrowserTest[] = [
  {
    name: "an owner adds a format to the catalogue and cards are offered it",
    async run({ page, api, uiBase }) {
      await enterAurora(page, api, uiBase, OWNER);
      await page.goto(`${uiBase}/settings`);
      const section = page.getByTestId("service-catalogue");
      await section.getByRole("heading", { name: "Serviços" }).waitFor();
      await section.getByTestId("studio-status").getByText("Status do estudio").waitFor();
      const social = section.getByTestId("capacity-category").filter({ hasText: "Redes Sociais" });
      const add = social.getByRole("button", { name: "+ Adicionar servico" });

      await social.getByPlaceholder("Ex.: Feed, Story, Cardapio Metade A4 Vertical…").fill("Cardápio Digital");
      await social.getByPlaceholder("8").fill("0");
      check(await add.isDisabled(), "a service with 0 base hours can be added");
      await social.getByPlaceholder("8").fill("3");
      await add.click();
      await social.getByTestId("capacity-service").filter({ hasText: "Cardápio Digital" }).waitFor();
      await section.getByTestId("formats-offered").getByText(/Feed, Carrossel, Reels, Story, .*Cardápio Digital/).waitFor();

      // Kept by the server: a designer's card reads it from the same catalogue.
      const designer = await apiSignIn(api, DESIGNER);
      const answer = await apiCall(api, designer, "GET", "/workspaces/ws-aurora/capacity/categories");
      const saved = (answer.body as { categories: Category[] }).categories.find((c) => c.name === "Redes Sociais");
      check(saved?.services.some((s) => s.name === "Cardápio Digital" && s.baseHours === 3) === true, `catalogue: ${JSON.stringify(saved)}`);
      await page.reload();
      await section.getByTestId("formats-offered").getByText(/Cardápio Digital/).waitFor();
      // A fixed category cannot be renamed or deleted.
      const platforms = section.getByTestId("capacity-category").filter({ hasText: "Plataformas" });
      await platforms.getByText("Fixo").waitFor();
      check((await platforms.getByRole("button", { name: "Excluir categoria" }).count()) === 0, "a fixed category offers deletion");
    },
  },
  {
    name: "a member requests time off and the owner approves it, handing the card to a substitute",
    async run({ page, browser, api, uiBase }) {
      // A card of Marina's due inside the period (far from the seeded cards' dates).
      const owner = await apiSignIn(api, OWNER);
      const created = await apiCall(api, owner, "POST", "/workspaces/ws-aurora/tasks", {
        title: "Post cobertura férias",
        status: "IN_CREATION",
        meta: { assignees: ["user-marina"], date: "2030-03-03", type: "PRINT", clients: ["Padaria Sol"] },
      });
      check(created.status === 200, `creating the card answered ${created.status}: ${JSON.stringify(created.body)}`);
      const taskId = (created.body as { id: string }).id;

      await enterAurora(page, api, uiBase, MEMBER);
      await page.goto(`${uiBase}/absences`);
      await page.getByText("Solicite suas férias e acompanhe o status do pedido. O dono da agência aprova e reorganiza a equipe.").waitFor();
      check((await page.getByRole("tab", { name: /Aprovar ausências/ }).count()) === 0, "a member is offered the approvals tab");
      await page.getByText("Escolha as datas de início e fim.").waitFor();
      await page.getByLabel("Início").fill("2030-03-02");
      await page.getByLabel("Fim").fill("2030-03-04");
      await page.getByLabel("Motivo (opcional)").fill("Viagem em família");
      await page.getByTestId("absence-period").getByText(/Período de 3 dias \(02\/03\/2030 – 04\/03\/2030\)/).waitFor();
      await page.getByRole("button", { name: "Solicitar férias" }).click();
      await page.getByText("Pedido enviado! O dono da agência vai aprovar e redistribuir seus cards.").waitFor();
      await page.getByTestId("my-absence").filter({ hasText: "02/03/2030 – 04/03/2030" }).getByText("Aguardando aprovação").waitFor();

      const ownerContext = await browser.newContext({ locale: "pt-BR" });
      // As in every test's own context: the owner has read the storage notice.
      await ownerContext.addInitScript((prefix) => {
        for (const id of ["ws-aurora", "ws-solar"]) localStorage.setItem(prefix + id, "1");
      }, STORAGE_KEY_PREFIXES.storagePolicyAck);
      try {
        const other = await ownerContext.newPage();
        other.setDefaultTimeout(15_000);
        await enterAurora(other, api, uiBase, OWNER);
        await other.goto(`${uiBase}/absences`);
        await other.getByTestId("absence-tile").filter({ hasText: "Viagem em família" }).click();
        const card = other.getByTestId("impacted-card").filter({ hasText: "Post cobertura férias" });
        await card.waitFor();
        // The designer has the print skill: suggested first and compatible.
        await card.getByText("compatível", { exact: true }).waitFor();
        check((await card.getByRole("combobox").inputValue()) === "user-diego", "the designer is not the preset substitute");
        await other.getByRole("button", { name: "Aprovar férias e reorganizar" }).click();
        const outcome = other.getByTestId("absence-outcome");
        await outcome.getByText(/Férias aprovadas · 1 card redistribuído · responsáveis notificados/).waitFor();
        await outcome.getByText("Cobertura de Ausência", { exact: true }).waitFor();
      } finally {
        await ownerContext.close();
      }

      const task = await apiCall(api, owner, "GET", `/tasks/${taskId}`);
      const assignees = (task.body as { meta?: { assignees?: string[] } }).meta?.assignees;
      check(JSON.stringify(assignees) === '["user-diego"]', `the card's people after the hand-over: ${JSON.stringify(assignees)}`);
      await page.reload();
      await page.getByTestId("my-absence").filter({ hasText: "02/03/2030 – 04/03/2030" }).getByText("Aprovada").waitFor();
    },
  },
];
