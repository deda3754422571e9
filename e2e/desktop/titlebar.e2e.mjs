// The page's own title bar driving the real window through the host bridge,
// seen from outside: the window manager's state, the autostart entry on disk,
// and the desktop's opener.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { waitFor } from "./xsession.mjs";
import { anyMainWindow, mainWindow, processesOf, startHostRig, windowState } from "./host-harness.mjs";

let rig;
let session;
let page;
let exe;
let opened;
let win; // the X window the window manager manages

before(async () => {
  ({ session, page, exe, opened, win } = rig = await startHostRig({ tray: true, recordOpened: true, titleBar: true }));
});

after(() => rig?.stop());

const state = () => windowState(session, win);
// A synthetic click, for buttons that hide the view: WebDriver's own click
// waits for the pointer's release to be handled by a page that the click has
// just hidden (and so stops rendering), and never returns.
const pressHidingButton = (label) => page.execute((css) => document.querySelector(css).click(),
  `button[aria-label="${label}"]`);
// The maximize button's icon follows "host://resize" ("maximize" or "restore").
const maximizeIcon = () => page.execute(() =>
  document.querySelector('button[aria-label="Maximizar"] svg')?.getAttribute("data-icon"));

test("the page runs in Portuguese inside the host, with the title bar's buttons", async () => {
  assert.equal(await page.invoke("plugin:app|version"), "0.1.48");
  assert.match(await page.execute(() => navigator.language), /^pt/);
  for (const label of ["Minimizar", "Maximizar", "Fechar"]) assert.ok(await page.find(`button[aria-label="${label}"]`));
});

test("Minimizar iconifies the window as the window manager sees it", async () => {
  const id = win;
  assert.doesNotMatch(state(), /_NET_WM_STATE_HIDDEN/);
  await pressHidingButton("Minimizar");
  await waitFor(() => /_NET_WM_STATE_HIDDEN/.test(state()), { what: "the minimized state" });
  assert.equal(mainWindow(session), undefined, "a minimized window is not viewable");

  session.sh("wmctrl", ["-i", "-a", id]);
  await waitFor(() => !/_NET_WM_STATE_HIDDEN/.test(state()) && mainWindow(session), { what: "the window back" });
});

test("Maximizar maximizes the window and a second press restores it; the page hears the new size", async () => {
  const id = win;
  const before = session.geometry(id);
  assert.equal(await maximizeIcon(), "maximize");
  await page.click('button[aria-label="Maximizar"]');
  await waitFor(() => /_NET_WM_STATE_MAXIMIZED_VERT/.test(state()) && /_NET_WM_STATE_MAXIMIZED_HORZ/.test(state()),
    { what: "the maximized state" });
  await waitFor(() => session.geometry(id).width === 1600, { what: "the window to fill the screen" });
  assert.equal(await page.invoke("plugin:window|is_maximized", { label: "main" }), true);
  // The page's own size follows the window.
  await waitFor(async () => (await page.execute(() => window.innerWidth)) === 1600, { what: "the page's width" });
  await waitFor(async () => (await maximizeIcon()) === "restore", { what: "the restore icon" });

  await page.click('button[aria-label="Maximizar"]');
  await waitFor(() => !/_NET_WM_STATE_MAXIMIZED/.test(state()), { what: "the restored state" });
  await waitFor(() => session.geometry(id).width === before.width, { what: "the former width" });
  assert.equal(await page.invoke("plugin:window|is_maximized", { label: "main" }), false);
  await waitFor(async () => (await maximizeIcon()) === "maximize", { what: "the maximize icon back" });
});

test("the menu's autostart entry removes the entry on disk, then writes it again", async () => {
  const entry = join(session.env.XDG_CONFIG_HOME, "autostart", "Talvora.desktop");
  await waitFor(() => existsSync(entry), { what: "the autostart entry written at start-up" });
  const menuEntry = '[role="menuitemcheckbox"]';

  await page.click('button[aria-haspopup="menu"]');
  await waitFor(async () => (await page.execute((css) => document.querySelector(css)?.getAttribute("aria-checked"),
    menuEntry)) === "true", { what: "the entry's check mark" });
  await page.click(menuEntry);
  await waitFor(() => !existsSync(entry), { what: "the autostart entry to be removed" });
  await waitFor(async () => (await page.execute((css) => document.querySelector(css)?.getAttribute("aria-checked"),
    menuEntry)) === "false", { what: "the check mark to go" });

  await page.click(menuEntry);
  await waitFor(() => existsSync(entry), { what: "the autostart entry to come back" });
  assert.match(readFileSync(entry, "utf8"), new RegExp(`^Exec=${exe.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")}`, "m"));
  assert.equal(await page.invoke("plugin:autostart|is_enabled"), true);
  await page.execute(() => document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape" })));
});

test("a link opening a new window goes to the desktop's browser; the window stays on its page", async () => {
  const start = await page.url();
  const windowsAtStart = anyMainWindow(session).length;
  const address = "https://example.org/e2e/ligacao?a=1&b=%C3%A7";
  await page.execute((href) => {
    const link = document.createElement("a");
    link.id = "e2e-external";
    link.href = href;
    link.target = "_blank";
    link.textContent = "ligação externa";
    link.style.cssText = "position:fixed;left:200px;top:200px;z-index:99999;padding:20px;background:#ff0";
    document.body.append(link);
  }, address);
  await page.click("#e2e-external");
  await waitFor(() => opened().includes(address), { what: `the opener to receive ${address}` });
  await sleep(500);
  assert.equal(await page.url(), start);
  assert.equal(anyMainWindow(session).length, windowsAtStart, "no new window");
  assert.deepEqual(opened(), [address]);
});

test("Fechar hides the window and the program keeps running", async () => {
  const [pid] = processesOf(exe);
  assert.ok(pid, "the program runs");
  await pressHidingButton("Fechar");
  await waitFor(() => !mainWindow(session), { what: "the window to hide" });
  await sleep(1000);
  assert.deepEqual(processesOf(exe), [pid]);
  // Still answering: the page is alive behind the hidden window.
  assert.equal(await page.invoke("plugin:app|version"), "0.1.48");
  assert.equal(await page.invoke("plugin:window|is_visible", { label: "main" }), false);
});
