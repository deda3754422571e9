// Docs in the real program: the block editor takes typed keys in WebKitGTK
// (input rules, composing, accents), saves what was typed to the API server,
// and shows it again after the window reloads.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { waitFor } from "./xsession.mjs";
import { apiBase, startHostRig } from "./host-harness.mjs";

const OWNER = { email: "olivia@aurora.test", password: "Aurora#Dono1" };
const ENTER = "\uE007";
const HEADING = "Plano de conteúdo";
const PARAGRAPH = "Gravação na sexta, às 9h";

let rig;
let page;

before(async () => {
  ({ page } = rig = await startHostRig());
});

after(() => rig?.stop());

const pathOf = async () => new URL(await page.url()).pathname;

async function element(selector, timeout = 15000) {
  return waitFor(() => page.find(selector).catch(() => null), { timeout, what: selector });
}

// Element "send keys": focuses the field and types through the engine's own key events.
async function typeInto(selector, text) {
  const id = await element(selector);
  await page.command("POST", `/element/${id}/value`, { text });
}

// Keys to whatever holds the focus, one press at a time, as a keyboard sends them.
async function pressKeys(text) {
  const actions = [...text].flatMap((key) => [{ type: "keyDown", value: key }, { type: "keyUp", value: key }]);
  await page.command("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions }] });
  await page.command("DELETE", "/actions");
}

async function latestCode(seen) {
  return waitFor(async () => {
    const sent = await (await fetch(`${apiBase}/__test__/outbox?to=${encodeURIComponent(OWNER.email)}`)).json();
    return sent.length > seen ? sent.at(-1).code : null;
  }, { what: "the sign-in code" });
}

async function storedPage(token, id) {
  const response = await fetch(`${apiBase}/workspaces/ws-aurora/wiki`, { headers: { Authorization: `Bearer ${token}` } });
  assert.equal(response.status, 200);
  return (await response.json()).find((p) => p.id === id);
}

const editorText = () => page.execute(() => document.querySelector("[data-testid='docs-editor'] .bn-editor")?.innerText ?? "");

let pageId;

test("the owner signs in with password and e-mail code and opens Docs", async () => {
  await waitFor(async () => (await pathOf()) === "/login", { timeout: 30000, what: "the login page" });
  const seen = (await (await fetch(`${apiBase}/__test__/outbox?to=${encodeURIComponent(OWNER.email)}`)).json()).length;
  await typeInto("input[placeholder='Email']", OWNER.email);
  await typeInto("input[placeholder='Senha']", OWNER.password);
  await page.click("//button[normalize-space()='Entrar']");
  await typeInto("input[placeholder='000000']", await latestCode(seen));
  await page.click("//button[normalize-space()='Entrar']");

  await waitFor(async () => (await pathOf()) === "/select-workspace", { timeout: 20000, what: "the workspace chooser" });
  await page.click("//button[contains(normalize-space(), 'Estúdio Aurora')]");
  await waitFor(async () => (await pathOf()) === "/board", { timeout: 20000, what: "the board" });
  // The owner is told once about storage; a dialog over the page would take the clicks.
  const notice = await page.find("//button[normalize-space()='Entendi']").catch(() => null);
  if (notice) await page.command("POST", `/element/${notice}/click`, {});

  await page.click("//button[@aria-pressed][normalize-space()='Docs']");
  await waitFor(async () => (await pathOf()) === "/docs", { timeout: 20000, what: "the Docs route" });
  await element("[data-testid='docs-tree']", 30000);
});

test("a new page takes a typed heading and paragraph and saves them", async () => {
  assert.equal(await pathOf(), "/docs", "runs after the sign-in above");
  await page.click("//*[@data-testid='docs-tree']//button[normalize-space()='+ Nova']");
  pageId = await waitFor(async () => new URL(await page.url()).searchParams.get("page"), {
    timeout: 15000, what: "the new page's address",
  });
  // The editor is loaded with the route; on a busy machine that takes a while.
  await page.click(`[data-testid='docs-page'][data-page-id='${pageId}'] [data-testid='docs-editor'] .bn-editor`, {
    timeout: 60000,
  });

  await pressKeys(`# ${HEADING}${ENTER}${PARAGRAPH}`);
  await waitFor(async () => (await editorText()).includes(PARAGRAPH), { what: "the typed text in the editor" });
  const shape = await page.execute(() => [...document.querySelectorAll("[data-testid='docs-editor'] [data-content-type]")]
    .map((block) => [block.getAttribute("data-content-type"), block.textContent]));
  assert.deepEqual(shape.slice(0, 2), [["heading", HEADING], ["paragraph", PARAGRAPH]]);

  await waitFor(async () => (await page.execute(() => document.querySelector("[data-testid='save-status']")?.textContent))
    ?.includes("Salvo"), { timeout: 15000, what: "the save" });

  const token = await page.execute(() => localStorage.getItem("kestrel_token"));
  const stored = await storedPage(token, pageId);
  const blocks = stored.canonicalContent.map((b) => [b.type, (b.data.rich_text ?? []).map((s) => s.plain_text).join("")]);
  assert.deepEqual(blocks.slice(0, 2), [["heading_1", HEADING], ["paragraph", PARAGRAPH]], JSON.stringify(blocks));

  const shot = join(process.env.E2E_ARTIFACTS ?? "e2e/artifacts", "desktop-docs.png");
  writeFileSync(shot, Buffer.from(await page.command("GET", "/screenshot"), "base64"));
  const colours = Number(spawnSync("convert", [shot, "-format", "%k", "info:"], { encoding: "utf8" }).stdout);
  assert.ok(colours > 64, `the Docs screenshot has ${colours} colours`);
});

test("after a reload the page shows the typed text again, and the editor holds it", async () => {
  assert.ok(pageId, "runs after the page above");
  // A mark on the old document tells it apart from the reloaded one.
  await page.execute(() => {
    window.__beforeReload = true;
    location.reload();
  });
  const area = `[data-testid='docs-page'][data-page-id='${pageId}']`;
  const shown = () => page.execute((selector) => window.__beforeReload ? "" : document.querySelector(selector)?.innerText ?? "", area)
    .catch(() => "");
  await waitFor(async () => {
    const text = await shown();
    return text.includes(HEADING) && text.includes(PARAGRAPH);
  }, { timeout: 60000, what: "the typed text after the reload" });

  // A stored page opens in the faithful view; "Editar" gives the editor on the same content.
  const edit = await page.find("//button[normalize-space()='Editar']").catch(() => null);
  if (edit) await page.command("POST", `/element/${edit}/click`, {});
  await waitFor(async () => {
    const text = await editorText();
    return text.includes(HEADING) && text.includes(PARAGRAPH);
  }, { timeout: 60000, what: "the typed text in the editor after the reload" });
});
