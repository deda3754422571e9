// The demo users and the one way the browser tests sign them in: through the
// login page (e-mail code read from the test outbox) or through the API alone.
import type { Page } from "playwright-core";
import type { ApiServerProcess } from "./serverProcess.ts";

export interface Account {
  email: string;
  password: string;
  name: string;
  /** The role view choosing the demo agency stores for a member of it. */
  roleView?: "OWNER" | "DESIGNER" | "PLANNER";
}

export const OWNER: Account = { email: "olivia@aurora.test", password: "Aurora#Dono1", name: "Olívia Prado", roleView: "OWNER" };
export const DESIGNER: Account = { email: "diego@aurora.test", password: "Aurora#Design1", name: "Diego Martins", roleView: "DESIGNER" };
/** Seeded without any workspace or invite. */
export const NEWCOMER: Account = { email: "rafael@exemplo.test", password: "Rafael#Novo1", name: "Rafael Costa" };
export const SECOND_NEWCOMER: Account = { email: "bianca@exemplo.test", password: "Bianca#Novo1", name: "Bianca Reis" };
export const MEMBER: Account = { email: "marina@aurora.test", password: "Aurora#Membro1", name: "Marina Lopes", roleView: "PLANNER" };
/** Has a pending invite to the seeded workspace. */
export const INVITEE: Account = { email: "nina@exemplo.test", password: "Nina#Convite1", name: "Nina Alves" };

export function check(condition: boolean, message: string): asserts condition {
  if (!condition) throw new Error(message);
}

/** The sign-in codes e-mailed to `email` so far, oldest first. */
export async function sentCodes(api: ApiServerProcess, email: string): Promise<{ code: string }[]> {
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

type Credentials = Pick<Account, "email" | "password">;

/** Fills the login form and sends it (the button reads "Entrar e participar" under an invite). */
export async function submitPassword(page: Page, user: Credentials): Promise<void> {
  await page.getByPlaceholder("Email").fill(user.email);
  await page.getByPlaceholder("Senha").fill(user.password);
  await page.getByRole("button", { name: /^Entrar( e participar)?$/ }).click();
}

/** Signs in on the login page already open, e-mail code included. */
export async function signInWithCode(page: Page, api: ApiServerProcess, user: Credentials, remember = false): Promise<void> {
  const seen = (await sentCodes(api, user.email)).length;
  await submitPassword(page, user);
  const codeField = page.getByPlaceholder("000000");
  await codeField.waitFor();
  await codeField.fill(await codeAfter(api, user.email, seen));
  if (remember) await page.getByLabel("Lembrar este dispositivo por 30 dias").check();
  await page.getByRole("button", { name: "Entrar", exact: true }).click();
}

/** Opens the login page and signs in, e-mail code included. */
export async function signIn(page: Page, api: ApiServerProcess, uiBase: string, account: Credentials): Promise<void> {
  await page.goto(`${uiBase}/login`);
  await signInWithCode(page, api, account);
}

/** Signs in through the API alone (as a script would) and gives the session token. */
export async function apiSignIn(api: ApiServerProcess, account: Credentials): Promise<string> {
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

/** Waits for the address: the path alone, or path and query when `path` holds a "?". */
export async function expectPath(page: Page, path: string): Promise<void> {
  await page.waitForURL((url) => (path.includes("?") ? url.pathname + url.search : url.pathname) === path);
}

/** One browser-storage value of the page, by the UI's own key constant. */
export function storedValue(page: Page, key: string): Promise<string | null> {
  return page.evaluate((name) => localStorage.getItem(name), key);
}

/** Writes browser-storage values into the open page, by the UI's own key constants. */
export async function storeValues(page: Page, values: Record<string, string>): Promise<void> {
  await page.evaluate((entries) => {
    for (const [name, value] of Object.entries(entries)) localStorage.setItem(name, value);
  }, values);
}
