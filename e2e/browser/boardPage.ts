// What the tests of signed-in pages share: waiting on a condition, opening a page (the board
// above all) signed in through the API, and a second person's own browser.
import type { Browser, BrowserContext, Page } from "playwright-core";
import { STORAGE_KEY_PREFIXES, STORAGE_KEYS } from "../../ui/core/constants.ts";
import { apiCall, apiSignIn, storeValues, type Account } from "./accounts.ts";
import type { ApiServerProcess } from "./serverProcess.ts";

export const WORKSPACE = "ws-aurora";

/** Polls `test` until it holds; fails naming `what` after `ms`. */
export async function waitUntil(what: string, test: () => Promise<boolean>, ms = 10_000): Promise<void> {
  const deadline = Date.now() + ms;
  while (!(await test())) {
    if (Date.now() > deadline) throw new Error(`timed out waiting until ${what}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

/** A second person's browser beside the test's own: Portuguese, with the storage notice of the demo agency read. */
export async function secondPerson(browser: Browser): Promise<{ context: BrowserContext; page: Page }> {
  const context = await browser.newContext({ locale: "pt-BR" });
  await context.addInitScript((key) => localStorage.setItem(key, "1"), STORAGE_KEY_PREFIXES.storagePolicyAck + WORKSPACE);
  const page = await context.newPage();
  page.setDefaultTimeout(15_000);
  return { context, page };
}

export interface SignInOptions {
  /** Turn the Instagram feature on (no demo user has it), so "Agendado" is offered. */
  instagram?: boolean;
}

/**
 * Signs `account` in through the API and opens `path` as the login page would leave it: the
 * demo agency active, with the role view choosing it stores. Answers the token.
 */
export async function openAs(page: Page, api: ApiServerProcess, uiBase: string, account: Account, path: string, options: SignInOptions = {}): Promise<string> {
  const token = await apiSignIn(api, account);
  const answer = (await apiCall(api, token, "GET", "/auth/me")).body as Record<string, unknown>;
  const user = options.instagram ? { ...answer, features: { ...((answer.features as object | null) ?? {}), instagram: true } } : answer;
  // The shell reads the user again from the server; the feature must survive that.
  if (options.instagram) await page.route("**/auth/me", (route) => route.fulfill({ status: 200, contentType: "application/json", body: JSON.stringify(user) }));
  await page.goto(`${uiBase}/login`);
  await storeValues(page, {
    [STORAGE_KEYS.token]: token,
    [STORAGE_KEYS.user]: JSON.stringify(user),
    [STORAGE_KEYS.workspace]: WORKSPACE,
    ...(account.roleView ? { [STORAGE_KEYS.role]: account.roleView } : {}),
  });
  await page.goto(`${uiBase}${path}`);
  return token;
}

export interface BoardOptions extends SignInOptions {
  width?: number;
}

/** Signs `account` in through the API, opens the demo agency's board and waits for the cards; answers the token. */
export async function openBoardAs(page: Page, api: ApiServerProcess, uiBase: string, account: Account, options: BoardOptions = {}): Promise<string> {
  await page.setViewportSize({ width: options.width ?? 1600, height: 1000 });
  const token = await openAs(page, api, uiBase, account, "/board", options);
  await page.getByTestId("task-card").first().waitFor();
  return token;
}
