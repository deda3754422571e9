// What the board and task-detail tests share: waiting on a condition, and
// opening the board signed in through the API.
import type { Page } from "playwright-core";
import { apiCall, apiSignIn, type Account } from "./accounts.ts";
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

export interface BoardOptions {
  /** Turn the Instagram feature on (no demo user has it), so "Agendado" is offered. */
  instagram?: boolean;
  width?: number;
}

/** Signs `account` in through the API, opens the demo agency's board and waits for the cards; answers the token. */
export async function openBoardAs(page: Page, api: ApiServerProcess, uiBase: string, account: Account, options: BoardOptions = {}): Promise<string> {
  const token = await apiSignIn(api, account);
  const answer = (await apiCall(api, token, "GET", "/auth/me")).body as Record<string, unknown>;
  const user = options.instagram ? { ...answer, features: { ...((answer.features as object | null) ?? {}), instagram: true } } : answer;
  await page.setViewportSize({ width: options.width ?? 1600, height: 1000 });
  // The shell reads the user again from the server; the feature must survive that.
  if (options.instagram) await page.route("**/auth/me", (route) => route.fulfill({ status: 200, contentType: "application/json", body: JSON.stringify(user) }));
  await page.goto(`${uiBase}/login`);
  await page.evaluate(
    ([t, u, ws]) => {
      localStorage.setItem("kestrel_token", t);
      localStorage.setItem("kestrel_user", u);
      localStorage.setItem("kestrel_workspace", ws);
    },
    [token, JSON.stringify(user), WORKSPACE] as const,
  );
  await page.goto(`${uiBase}/board`);
  await page.getByTestId("task-card").first().waitFor();
  return token;
}
