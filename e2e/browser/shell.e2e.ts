// The app shell in a real browser: navigation per role, owner-only pages, badges, the pinned sidebar and the catch-all route.
import type { Page } from "playwright-core";
import { STORAGE_KEYS } from "../../ui/core/constants.ts";
import { apiCall, apiSignIn, check, DESIGNER, expectPath, OWNER, storedValue, storeValues, type Account } from "./accounts.ts";
import type { ApiServerProcess } from "./serverProcess.ts";
import type { BrowserTest } from "./suite.ts";

/** Opens `path` already signed in (the session put in storage as the login page would), and waits for the sidebar. */
async function openSignedIn(page: Page, api: ApiServerProcess, uiBase: string, account: Account, path: string): Promise<void> {
  const token = await apiSignIn(api, account);
  const user = (await apiCall(api, token, "GET", "/auth/me")).body;
  await page.goto(`${uiBase}/login`);
  await storeValues(page, { [STORAGE_KEYS.token]: token, [STORAGE_KEYS.user]: JSON.stringify(user) });
  await page.goto(`${uiBase}${path}`);
  await page.getByTestId("sidebar").waitFor();
}

async function linkCount(page: Page, name: string): Promise<number> {
  return page.getByTestId("sidebar").getByRole("link", { name, exact: true }).count();
}

export const shellTests: BrowserTest[] = [
  {
    name: "an owner sees the whole navigation, the closed business group included",
    async run({ page, api, uiBase }) {
      await openSignedIn(page, api, uiBase, OWNER, "/board");
      const sidebar = page.getByTestId("sidebar");
      for (const name of ["Caixa de entrada", "Meu Trabalho", "Tarefas", "Planejamento", "Calendário", "Reuniões", "Formulários", "Flow", "Portal do Cliente", "Automações", "Chats", "Membros", "Ausências"]) {
        await sidebar.getByRole("link", { name, exact: true }).waitFor();
      }
      // "Negócios" starts closed; without the Instagram feature "Agendamentos" is hidden even for an owner.
      check((await linkCount(page, "Clientes")) === 0, "the business group is open at first");
      check((await linkCount(page, "Agendamentos")) === 0, "scheduled posts shown without the Instagram feature");
      await sidebar.getByRole("button", { name: "Negócios" }).click();
      await sidebar.getByRole("link", { name: "Clientes", exact: true }).waitFor();
      await sidebar.getByRole("link", { name: "Relatórios", exact: true }).waitFor();
      check((await linkCount(page, "Marketplace")) === 0, "the hidden marketplace item is shown");
      const stored = await storedValue(page, STORAGE_KEYS.navGroups);
      check(stored !== null && JSON.parse(stored).negocios === true, `open groups stored as ${stored}`);

      await sidebar.getByRole("link", { name: "Clientes", exact: true }).click();
      await expectPath(page, "/clients");
      await page.getByText("Página ainda não disponível").waitFor();
      check((await page.getByText("Área restrita").count()) === 0, "an owner is kept out of the clients page");
    },
  },
  {
    name: "a designer sees only the navigation a designer may use and a restricted area on /clients",
    async run({ page, api, uiBase }) {
      await openSignedIn(page, api, uiBase, DESIGNER, "/board");
      const sidebar = page.getByTestId("sidebar");
      for (const name of ["Caixa de entrada", "Meu Trabalho", "Tarefas", "Reuniões", "Chats", "Membros", "Ausências"]) {
        await sidebar.getByRole("link", { name, exact: true }).waitFor();
      }
      for (const name of ["Planejamento", "Calendário", "Formulários", "Flow", "Portal do Cliente", "Automações", "Clientes", "Relatórios", "Agendamentos"]) {
        check((await linkCount(page, name)) === 0, `a designer sees "${name}"`);
      }
      for (const group of ["Ferramentas", "Negócios"]) {
        check((await sidebar.getByRole("button", { name: group }).count()) === 0, `a designer sees the "${group}" group`);
      }

      for (const path of ["/clients", "/carteira"]) {
        await page.goto(`${uiBase}${path}`);
        await page.getByRole("heading", { name: "Área restrita" }).waitFor();
        await page.getByText("Apenas donos da agência podem ver Clientes e Relatórios. Informação sigilosa.").waitFor();
        check((await page.getByText("Página ainda não disponível").count()) === 0, `the page behind ${path} is shown to a designer`);
      }
    },
  },
  {
    name: "an unread inbox count of 10 shows 9+ and 0 shows no badge",
    async run({ page, api, uiBase }) {
      const setUnread = (count: number) =>
        fetch(`${api.baseUrl}/__test__/inbox-unread`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ email: DESIGNER.email, count }) });
      await setUnread(10);
      await openSignedIn(page, api, uiBase, DESIGNER, "/board");
      const inboxLink = page.getByTestId("sidebar").getByRole("link", { name: /Caixa de entrada/ });
      await inboxLink.getByText("9+", { exact: true }).waitFor();
      await page.getByRole("banner").getByRole("link", { name: "Caixa de entrada" }).getByText("9+", { exact: true }).waitFor();

      await setUnread(0);
      // The count reloads on "kestrel:inbox" (an item read elsewhere in the page).
      await page.evaluate(() => window.dispatchEvent(new CustomEvent("kestrel:inbox")));
      await inboxLink.getByTestId("badge").waitFor({ state: "detached" });
    },
  },
  {
    name: "the unpinned sidebar stays unpinned after a reload",
    async run({ page, api, uiBase }) {
      await openSignedIn(page, api, uiBase, DESIGNER, "/board");
      const sidebar = page.getByTestId("sidebar");
      check((await sidebar.getAttribute("data-pinned")) === "1", "the sidebar does not start pinned");
      await sidebar.getByRole("button", { name: "Desafixar menu" }).click();
      check((await sidebar.getAttribute("data-pinned")) === "0", "unpinning did nothing");
      await page.reload();
      await sidebar.getByRole("button", { name: "Fixar menu" }).waitFor();
      check((await sidebar.getAttribute("data-pinned")) === "0", "the sidebar came back pinned");
      // Narrow: icons only, the label is the link's accessible name.
      await sidebar.getByRole("link", { name: "Tarefas", exact: true }).waitFor();
      check((await storedValue(page, STORAGE_KEYS.sidebarPinned)) === "0", "the pin state was not stored");
    },
  },
  {
    name: "an unknown path lands on /board, and on /login without a session",
    async run({ page, api, uiBase }) {
      await page.goto(`${uiBase}/nao-existe/mesmo`);
      await expectPath(page, "/login");
      await openSignedIn(page, api, uiBase, DESIGNER, "/nao-existe/mesmo");
      await expectPath(page, "/board");
      await page.goto(`${uiBase}/portal`);
      await expectPath(page, "/board");
    },
  },
];
