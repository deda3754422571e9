// Signing demo users in, through the login page or the API alone, for the workspace tests.
import type { Page } from "playwright-core";
import type { ApiServerProcess } from "./serverProcess.ts";

export interface Account {
  email: string;
  password: string;
  name: string;
}

export const OWNER: Account = { email: "olivia@aurora.test", password: "Aurora#Dono1", name: "Olívia Prado" };
export const DESIGNER: Account = { email: "diego@aurora.test", password: "Aurora#Design1", name: "Diego Martins" };
/** Seeded without any workspace or invite. */
export const NEWCOMER: Account = { email: "rafael@exemplo.test", password: "Rafael#Novo1", name: "Rafael Costa" };
export const SECOND_NEWCOMER: Account = { email: "bianca@exemplo.test", password: "Bianca#Novo1", name: "Bianca Reis" };

export function check(condition: boolean, message: string): asserts condition {
  if (!condition) throw new Error(message);
}

async function sentCodes(api: ApiServerProcess, email: string): Promise<{ code: string }[]> {
  const response = await fetch(`${api.baseUrl}/__test__/outbox?to=${encodeURIComponent(email)}`);
  return (await response.json()) as { code: string }[];
}

async function codeAfter(api: ApiServerProcess, email: string, seen: number): Promise<string> {
  for (let i = 0; i < 50; i++) {
    const codes = await sentCodes(api, email);
    if (codes.length > seen) return codes[codes.length - 1]!.code;
    await new Promise((done) => setTimeout(done, 100));
  }
  throw new Error(`no sign-in code was sent to ${email}`);
}

/** Signs in through the login page, e-mail code included. */
export async function signIn(page: Page, api: ApiServerProcess, uiBase: string, account: Account): Promise<void> {
  await page.goto(`${uiBase}/login`);
  const seen = (await sentCodes(api, account.email)).length;
  await page.getByPlaceholder("Email").fill(account.email);
  await page.getByPlaceholder("Senha").fill(account.password);
  await page.getByRole("button", { name: "Entrar", exact: true }).click();
  const codeField = page.getByPlaceholder("000000");
  await codeField.waitFor();
  await codeField.fill(await codeAfter(api, account.email, seen));
  await page.getByRole("button", { name: "Entrar", exact: true }).click();
}

/** Signs in through the API alone (as a script would) and gives the session token. */
export async function apiSignIn(api: ApiServerProcess, account: Account): Promise<string> {
  const post = (path: string, body: unknown) =>
    fetch(`${api.baseUrl}${path}`, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });
  const seen = (await sentCodes(api, account.email)).length;
  const { challengeId } = (await (await post("/auth/login", { email: account.email, password: account.password })).json()) as { challengeId: string };
  const code = await codeAfter(api, account.email, seen);
  const answer = (await (await post("/auth/login/verify", { challengeId, code, rememberDevice: false })).json()) as { access_token: string };
  return answer.access_token;
}

/** A call to the API as the holder of `token`, answering the status and the parsed body. */
export async function apiCall(api: ApiServerProcess, token: string, method: string, path: string, body?: unknown) {
  const response = await fetch(`${api.baseUrl}${path}`, {
    method,
    headers: { "Content-Type": "application/json", Authorization: `Bearer ${token}` },
    ...(body === undefined ? {} : { body: JSON.stringify(body) }),
  });
  const text = await response.text();
  return { status: response.status, body: text ? (JSON.parse(text) as unknown) : undefined };
}

export async function expectPath(page: Page, path: string): Promise<void> {
  await page.waitForURL((url) => url.pathname === path);
}
