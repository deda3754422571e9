import type { Page } from "playwright-core";
import { STORAGE_KEYS } from "../../ui/core/constants.ts";
import { apiSignIn, check, DESIGNER, expectPath, INVITEE, MEMBER, OWNER, sentCodes as outbox, signInWithCode, storedValue, submitPassword } from "./accounts.ts";
import type { BrowserTest } from "./suite.ts";

async function expectSignedInAs(page: Page, uiBase: string, name: string): Promise<void> {
  if (new URL(page.url()).pathname !== "/board") await page.goto(`${uiBase}/board`);
  await page.getByTestId("board-page").waitFor();
  // The sidebar's profile link names the signed-in user.
  await page.locator('a[href="/settings"]').filter({ hasText: name }).first().waitFor();
}

export const loginTests: BrowserTest[] = [
  {
    name: "a visitor without a session is sent to the login page",
    async run({ page, uiBase }) {
      await page.goto(`${uiBase}/board`);
      await expectPath(page, "/login");
      await page.getByRole("heading", { name: "Bem-vindo de volta" }).waitFor();
    },
  },
  {
    name: "signs in with the e-mail code, names the user, and Sair signs out",
    async run({ page, api, uiBase }) {
      await page.goto(`${uiBase}/login`);
      await signInWithCode(page, api, OWNER);
      await expectPath(page, "/select-workspace");
      await expectSignedInAs(page, uiBase, OWNER.name);
      await page.getByRole("button", { name: "Sair" }).click();
      await expectPath(page, "/login");
      const token = await storedValue(page, STORAGE_KEYS.token);
      check(token === null, "the token is still stored after Sair");
    },
  },
  {
    name: "a remembered device signs in again without a code",
    async run({ page, api, uiBase }) {
      await page.goto(`${uiBase}/login`);
      await signInWithCode(page, api, MEMBER, true);
      // Loading /board before the sign-in has answered would abort it.
      await expectPath(page, "/select-workspace");
      await expectSignedInAs(page, uiBase, MEMBER.name);
      check((await storedValue(page, STORAGE_KEYS.deviceToken)) !== null, "no device token was kept");
      await page.getByRole("button", { name: "Sair" }).click();
      await expectPath(page, "/login");

      const sent = (await outbox(api, MEMBER.email)).length;
      await submitPassword(page, MEMBER);
      await expectPath(page, "/select-workspace");
      check((await outbox(api, MEMBER.email)).length === sent, "a code was sent although the device is remembered");
      await expectSignedInAs(page, uiBase, MEMBER.name);
    },
  },
  {
    name: "a session revoked elsewhere lands on /login?expired=1",
    async run({ page, api, uiBase }) {
      await page.goto(`${uiBase}/login`);
      await signInWithCode(page, api, DESIGNER);
      await expectPath(page, "/select-workspace");

      // "Sair de todos os dispositivos" from another device.
      const elsewhere = await apiSignIn(api, DESIGNER);
      const logout = await fetch(`${api.baseUrl}/auth/logout`, {
        method: "POST",
        headers: { "Content-Type": "application/json", Authorization: `Bearer ${elsewhere}` },
        body: "{}",
      });
      check(logout.ok, `logout answered ${logout.status}`);

      // The page leaves /board on its own as soon as the server refuses the
      // session: the load is not waited for, or the two navigations race.
      await page.goto(`${uiBase}/board`, { waitUntil: "commit" });
      await expectPath(page, "/login?expired=1");
      const left = [await storedValue(page, STORAGE_KEYS.token), await storedValue(page, STORAGE_KEYS.user)];
      check(left[0] === null && left[1] === null, "the revoked session was not cleared");
    },
  },
  {
    name: "an invite link shows its banner, and signing in joins the workspace",
    async run({ page, api, uiBase }) {
      await page.goto(`${uiBase}/login?invite=convite-demo-aurora`);
      await page.getByText("Entre com sua conta para participar de").waitFor();
      await page.getByText("Estúdio Aurora").waitFor();
      await signInWithCode(page, api, INVITEE);
      await expectPath(page, "/board");
      await expectSignedInAs(page, uiBase, INVITEE.name);
      const workspace = await storedValue(page, STORAGE_KEYS.workspace);
      check(workspace === "ws-aurora", `active workspace is ${workspace}`);
    },
  },
  {
    name: "Google in a plain browser goes through the local stand-in: cancel shows the provider's failure, an account signs in",
    async run({ page, uiBase }) {
      await page.goto(`${uiBase}/login`);
      await page.getByRole("button", { name: "Google" }).click();
      await page.getByRole("button", { name: "Cancelar" }).click();
      await page.getByText("Falha ao entrar com o provedor. Tente novamente.").waitFor();
      check(new URL(page.url()).hash === "", "the fragment stayed in the address");

      await page.getByRole("button", { name: "Google" }).click();
      await page.getByRole("button", { name: OWNER.email }).click();
      await expectPath(page, "/select-workspace");
      check(new URL(page.url()).hash === "", "the token stayed in the address");
      await expectSignedInAs(page, uiBase, OWNER.name);
    },
  },
  {
    name: "inside the desktop host, Google signs in through google_login",
    async run({ page, context, api, uiBase }) {
      const token = await apiSignIn(api, OWNER);
      // A stand-in for the host's injected bridge, written as plain text so that
      // nothing from this runner's compiler ends up inside the page.
      await context.addInitScript(`
        window.__HOST_INTERNALS__ = {
          invoke: async function (operation, args) {
            // Kept in session storage: the sign-in ends with a full page load.
            const calls = JSON.parse(sessionStorage.getItem("hostCalls") || "[]");
            calls.push([operation, args]);
            sessionStorage.setItem("hostCalls", JSON.stringify(calls));
            if (operation === "google_login") return ${JSON.stringify(token)};
            if (operation === "plugin:app|version") return "0.1.48";
            throw new Error("not permitted");
          },
        };
      `);
      await page.goto(`${uiBase}/login`);
      await page.getByRole("button", { name: "Google" }).click();
      await expectPath(page, "/select-workspace");
      const calls = await page.evaluate(() => sessionStorage.getItem("hostCalls") ?? "");
      check(calls.includes(`["google_login",{"apiBase":"${api.baseUrl}"}]`), `host calls: ${calls}`);
      await expectSignedInAs(page, uiBase, OWNER.name);
    },
  },
  {
    name: "with the API server stopped, the login names the address it cannot reach",
    async run({ page, api, uiBase }) {
      await page.goto(`${uiBase}/login`);
      await api.stop();
      try {
        await submitPassword(page, OWNER);
        await page.getByText(`Sem conexão com a API (${api.baseUrl}). Verifique a internet e tente de novo.`).waitFor();
      } finally {
        await api.start();
      }
    },
  },
];
