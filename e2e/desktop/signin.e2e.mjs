// Browser sign-in from the real program: the "Google" button makes the host
// hand the provider's start address to the desktop's browser (here a
// recorder, then headless Chromium), and the loopback redirect brings the
// token back to the page.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { chromium } from "playwright-core";
import { CHROMIUM_ARGS, chromiumPath } from "../chromium.mjs";
import { waitFor } from "./xsession.mjs";
import { apiBase, killWebProcess, processesOf, startHostRig } from "./host-harness.mjs";

let rig;
let driver;
let page;
let exe;
let opened;
let browser;
let profile;

before(async () => {
  ({ driver, page, exe, opened } = rig = await startHostRig({ recordOpened: true }));
  profile = mkdtempSync(join(tmpdir(), "talvora-e2e-chromium-"));
  browser = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: CHROMIUM_ARGS.filter((arg) => arg !== "--headless"),
  });
});

after(async () => {
  await browser?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
  await rig?.stop();
});

const pathOf = async () => new URL(await page.url()).pathname;

test("Google signs in through the provider's page in the browser and lands on /select-workspace", async () => {
  await waitFor(async () => (await pathOf()) === "/login", { timeout: 20000, what: "the login page" });
  await page.click("//button[normalize-space()='Google']");

  // The host hands the provider's start address, naming its loopback listener, to the desktop's browser.
  const start = await waitFor(() => opened().find((a) => a.startsWith(`${apiBase}/auth/oauth/google/start?`)), {
    what: "the start address at the opener",
  });
  const redirect = new URL(start).searchParams.get("redirect");
  assert.match(redirect, /^http:\/\/127\.0\.0\.1:\d+\/$/);
  assert.equal(await pathOf(), "/login", "the page waits on the login page");

  const tab = await browser.newPage();
  await tab.goto(start);
  await tab.locator("form button[type=submit]").first().click();
  // Chromium is sent to the loopback listener, which answers with its confirmation page.
  await tab.waitForURL((url) => url.href.startsWith(redirect), { timeout: 10000 });
  assert.equal(await tab.locator("h2").textContent(), "Login concluído");
  assert.ok(new URL(tab.url()).searchParams.get("token"), "the redirect carries the token");

  await waitFor(async () => (await pathOf()) === "/select-workspace", {
    timeout: 15000, what: "the signed-in page",
  });
  // Without a session the chooser sends the page back to /login; it stays.
  await sleep(1500);
  assert.equal(await pathOf(), "/select-workspace");
});

test("the signed-in shell shows below the desktop title bar", async () => {
  assert.equal(await pathOf(), "/select-workspace", "runs after the sign-in above");
  await page.click("//button[contains(normalize-space(), 'Estúdio Aurora')]");
  await waitFor(async () => (await pathOf()) === "/board", { timeout: 15000, what: "the board" });

  const layout = await waitFor(() => page.execute(() => {
    const bar = document.querySelector("[data-host-drag-region='true']");
    const nav = document.querySelector("nav");
    if (!bar || !nav) return null;
    const barBox = bar.getBoundingClientRect();
    const close = bar.querySelector("button[aria-label='Fechar']");
    return { barTop: barBox.top, barHeight: barBox.height, close: Boolean(close),
      navTop: nav.getBoundingClientRect().top, navLinks: nav.querySelectorAll("a").length };
  }), { timeout: 15000, what: "the title bar and the sidebar" });
  assert.deepEqual([layout.barTop, layout.barHeight, layout.close], [0, 32, true]);
  assert.ok(layout.navTop >= 32, "the shell sits below the title bar");
  assert.ok(layout.navLinks > 3, "the sidebar lists the pages");

  // The window as a person sees it: not blank, kept for a look.
  const png = Buffer.from(await page.command("GET", "/screenshot"), "base64");
  const shot = join(process.env.E2E_ARTIFACTS ?? "e2e/artifacts", "desktop-shell.png");
  writeFileSync(shot, png);
  const colours = Number(spawnSync("convert", [shot, "-format", "%k", "info:"], { encoding: "utf8" }).stdout);
  assert.ok(colours > 64, `the shell screenshot has ${colours} colours`);
});

test("a language chosen in the program survives a reload, though the private origin keeps no cookies", async () => {
  await page.execute(() => {
    localStorage.setItem("talvora_locale", "es");
    location.reload();
  });
  const sidebar = () => page.execute(() => document.querySelector("nav")?.innerText ?? "");
  await waitFor(async () => (await sidebar()).includes("Bandeja de entrada"), {
    timeout: 15000, what: "the sidebar in Spanish after the reload",
  });
});

test("the session survives quitting and starting the program again", async () => {
  // Quit the way the program itself ends (the reply never comes back). The
  // call is made after the script has answered, so the driver never reads a
  // reply from a page that is already gone.
  await page.execute(() => {
    setTimeout(() => window.__HOST_INTERNALS__.invoke("plugin:process|exit", { code: 0 }), 100);
  });
  await waitFor(() => processesOf(exe).length === 0, { timeout: 15000, what: "the program to end" });
  await page.close();

  page = await rig.newPage();
  await waitFor(async () => (await pathOf()) === "/board", { timeout: 20000, what: "the board, still signed in" });
});

// WebDriver ends its session when the web process dies: the page is
// followed through the test build's announcements from here on.
test("a killed web process reloads the board still signed in", async () => {
  const address = await page.url();
  assert.equal(new URL(address).pathname, "/board");
  const from = driver.log.length;
  killWebProcess(exe);
  await waitFor(() => driver.log.slice(from).includes(`talvora-test: load-finished ${address}`), {
    timeout: 20000, what: "the board to load again",
  });
  // Signed out, the page would move on to /login once it starts.
  await sleep(3000);
  const addresses = [...driver.log.slice(from).matchAll(/talvora-test: address (\S+)/g)].map((m) => m[1]);
  assert.equal(addresses.at(-1) ?? address, address, addresses.join(", "));
});
