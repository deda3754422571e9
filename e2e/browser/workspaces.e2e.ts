import type { BrowserTest } from "./suite.ts";
import { apiCall, apiSignIn, check, DESIGNER, expectPath, NEWCOMER, OWNER, SECOND_NEWCOMER, signIn, storedValue } from "./accounts.ts";
import { STORAGE_KEYS } from "../../ui/core/constants.ts";

interface Entry {
  workspace: { id: string; name: string };
  via: string[];
}

export const workspaceTests: BrowserTest[] = [
  {
    name: "a user with no workspace is led through onboarding and lands in the new workspace",
    async run({ page, api, uiBase }) {
      await signIn(page, api, uiBase, NEWCOMER);
      await expectPath(page, "/oauth/onboarding");
      await page.getByRole("heading", { name: "Como você vai usar a Talvora?" }).waitFor();

      const name = page.getByPlaceholder("Ex.: Estúdio Criativo");
      const create = page.getByRole("button", { name: "Criar empresa" });
      await name.fill("estúdio   AURORA");
      await page.getByText('"Estúdio Aurora" já existe. Escolha outro nome ou entre por convite.').waitFor();
      check(await create.isDisabled(), "a taken name can be created");

      await name.fill("Agência Rafael");
      await page.getByText('"Agência Rafael" está disponível.').waitFor();
      await create.click();

      await expectPath(page, "/board");
      await page.getByTestId("board-page").waitFor();
      const stored = await storedValue(page, STORAGE_KEYS.workspace);
      const token = await apiSignIn(api, NEWCOMER);
      const list = (await apiCall(api, token, "GET", "/workspaces")).body as Entry[];
      check(list.length === 1 && list[0]!.workspace.name === "Agência Rafael", `workspaces: ${JSON.stringify(list)}`);
      check(list[0]!.via[0] === "member:OWNER", `the creator is ${list[0]!.via[0]}`);
      check(stored === list[0]!.workspace.id, `active workspace ${stored}, created ${list[0]!.workspace.id}`);
    },
  },
  {
    name: "a second user accepts an invite and sees the workspace",
    async run({ page, browser, api, uiBase }) {
      await signIn(page, api, uiBase, OWNER);
      await expectPath(page, "/select-workspace");
      await page.getByRole("button", { name: /Estúdio Aurora/ }).click();
      await expectPath(page, "/board");
      await page.getByRole("link", { name: "Configurações" }).click();
      await page.getByRole("heading", { name: "Convidar para a equipe" }).waitFor();
      await page.getByLabel("Papel").selectOption("PUBLICITARIO");
      await page.getByPlaceholder("deixe vazio p/ link aberto").fill(SECOND_NEWCOMER.email);
      await page.getByRole("button", { name: "Gerar link" }).click();
      const field = page.getByLabel("Link de convite");
      await field.waitFor();
      const link = await field.inputValue();
      check(link.startsWith(`${uiBase}/register?invite=`), `the invite link is ${link}`);

      const invitee = await browser.newContext({ locale: "pt-BR" });
      try {
        const other = await invitee.newPage();
        other.setDefaultTimeout(15_000);
        await signIn(other, api, uiBase, SECOND_NEWCOMER);
        await expectPath(other, "/oauth/onboarding");
        await other.getByRole("radio", { name: /Colaborador/ }).click();
        await other.getByPlaceholder("Cole aqui o convite enviado pela empresa").fill(link);
        await other.getByRole("button", { name: "Verificar convite" }).click();
        await other.getByText("Convite para Estúdio Aurora.").waitFor();
        await other.getByRole("button", { name: "Entrar como colaborador" }).click();
        await expectPath(other, "/board");
        await other.getByTestId("board-page").waitFor();
        await other.getByRole("link", { name: "Membros" }).click();
        await other.getByText("Olívia Prado").waitFor();
      } finally {
        await invitee.close();
      }

      // The owner's list was cached before the newcomer joined; a new page load asks again.
      await page.reload();
      await page.locator("li", { hasText: SECOND_NEWCOMER.name }).getByText("Publicitário").waitFor();
    },
  },
  {
    name: "a designer is refused owner operations by the server even when calling the API directly",
    async run({ page, api, uiBase }) {
      await signIn(page, api, uiBase, DESIGNER);
      await expectPath(page, "/board");
      await page.getByRole("link", { name: "Configurações" }).click();
      await page.getByRole("heading", { name: "Minhas Equipes" }).waitFor();
      check((await page.getByText("Convidar para a equipe").count()) === 0, "a designer is offered invites");

      // Straight from the page, with the designer's own session. Written as plain text so that
      // nothing from this runner's compiler ends up inside the page.
      const attempts: [string, string, unknown?][] = [
        ["POST", "/workspaces/ws-aurora/invite", { role: "ADMIN" }],
        ["DELETE", "/workspaces/ws-aurora", { confirm: "Estúdio Aurora" }],
        ["GET", "/workspaces/ws-aurora/access-requests"],
        ["POST", "/workspaces/ws-aurora/access-requests/any/approve", {}],
        ["PATCH", "/workspaces/ws-aurora/members/user-diego", { canConfirmDisputes: true }],
        ["PATCH", "/workspaces/ws-aurora", { name: "Tomado" }],
        ["GET", "/workspaces/ws-solar/members"],
      ];
      const statuses = (await page.evaluate(`(async () => {
        const token = localStorage.getItem(${JSON.stringify(STORAGE_KEYS.token)}) || "";
        const out = [];
        for (const [method, path, body] of ${JSON.stringify(attempts)}) {
          const init = { method, headers: { "Content-Type": "application/json", Authorization: "Bearer " + token } };
          if (body !== undefined && body !== null) init.body = JSON.stringify(body);
          const response = await fetch(${JSON.stringify(api.baseUrl)} + path, init);
          out.push(method + " " + path + " " + response.status);
        }
        return out;
      })()`)) as string[];
      const refused = statuses.filter((line) => line.endsWith(" 403"));
      check(statuses.length === attempts.length && refused.length === attempts.length, `not all refused: ${statuses.join("; ")}`);

      const token = await apiSignIn(api, OWNER);
      const members = await apiCall(api, token, "GET", "/workspaces/ws-aurora/members");
      check(members.status === 200, "the workspace is gone");
    },
  },
  {
    name: "inside the desktop host, an invite link uses the product's web address, never the private origin",
    async run({ page, context, api, uiBase }) {
      const token = await apiSignIn(api, OWNER);
      await context.addInitScript(`
        window.__HOST_INTERNALS__ = { invoke: async function () { throw new Error("not permitted"); } };
        localStorage.setItem(${JSON.stringify(STORAGE_KEYS.token)}, ${JSON.stringify(token)});
        localStorage.setItem(${JSON.stringify(STORAGE_KEYS.workspace)}, "ws-aurora");
      `);
      await page.goto(`${uiBase}/settings`);
      await page.getByRole("button", { name: "Gerar link" }).click();
      const link = await page.getByLabel("Link de convite").inputValue();
      check(link.startsWith("https://app.talvora.app/register?invite="), `the invite link is ${link}`);
    },
  },
  {
    // Runs last: it removes Marca Solar, which the tests above expect.
    name: "deleting a workspace with a name that differs by one space stays disabled",
    async run({ page, api, uiBase }) {
      await signIn(page, api, uiBase, OWNER);
      await expectPath(page, "/select-workspace");
      await page.getByRole("button", { name: /Estúdio Aurora/ }).click();
      await expectPath(page, "/board");
      await page.getByRole("button", { name: "Trocar de workspace" }).click();
      await page.getByRole("button", { name: "Excluir Marca Solar" }).click();

      const dialog = page.getByRole("dialog");
      const field = dialog.getByRole("textbox");
      const confirm = dialog.getByRole("button", { name: "Excluir definitivamente" });
      await field.fill("Marca  Solar");
      check(await confirm.isDisabled(), "a name with one space more enables the deletion");
      await field.fill("marca solar");
      check(await confirm.isDisabled(), "a name in other letter case enables the deletion");
      await field.fill("Marca Solar");
      check(await confirm.isEnabled(), "the exact name does not enable the deletion");
      await confirm.click();

      await dialog.waitFor({ state: "detached" });
      await page.getByRole("button", { name: "Excluir Marca Solar" }).waitFor({ state: "detached" });
      const token = await apiSignIn(api, OWNER);
      const list = (await apiCall(api, token, "GET", "/workspaces")).body as Entry[];
      check(list.map((e) => e.workspace.id).join() === "ws-aurora", `left: ${JSON.stringify(list.map((e) => e.workspace.id))}`);
    },
  },
];
