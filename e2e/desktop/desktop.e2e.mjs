// The real program in a real window under Xvfb: start-up, single instance,
// close to tray, the tray menu and start at login.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { readFileSync, readdirSync, existsSync } from "node:fs";
import { join, resolve } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { XSession, waitFor } from "./xsession.mjs";

const exe = resolve(process.env.TALVORA_EXE ?? "build/talvora");
const artifacts = resolve(process.env.E2E_ARTIFACTS ?? "e2e/artifacts");
let session;
let app;

function launch() {
  const child = spawn(exe, [], { env: session.env, stdio: ["ignore", "ignore", "pipe"] });
  child.stderrText = "";
  child.stderr.setEncoding("utf8").on("data", (d) => (child.stderrText += d));
  child.exited = new Promise((done) => child.on("exit", (code, signal) => done({ code, signal })));
  return child;
}

// Processes of our executable that belong to this session.
function instances() {
  const found = [];
  for (const pid of readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const argv0 = readFileSync(`/proc/${pid}/cmdline`, "utf8").split("\0")[0];
      const environ = readFileSync(`/proc/${pid}/environ`, "utf8");
      if (argv0 === exe && environ.includes(`XDG_RUNTIME_DIR=${session.env.XDG_RUNTIME_DIR}\0`)) found.push(pid);
    } catch {}
  }
  return found;
}

// The tray icon is titled "Talvora" too; the main window is the one of class "Talvora".
const mainWindow = () => session.sh("xdotool", ["search", "--all", "--onlyvisible", "--class", "--name", "^Talvora$"])
  .split("\n").filter(Boolean)[0];
const waitVisible = (what) => waitFor(mainWindow, { timeout: 15000, what });
const waitHidden = (what) => waitFor(() => !mainWindow(), { what });

before(async () => {
  session = await new XSession().start();
  app = launch();
  await waitVisible("the main window");
});

after(async () => {
  if (app && app.exitCode === null) app.kill("SIGKILL");
  for (const pid of instances()) process.kill(Number(pid), "SIGKILL");
  await session?.stop();
});

test("opens one frameless 1400x880 window, centred, that renders the embedded page", async () => {
  const id = mainWindow();
  const g = session.geometry(id);
  assert.deepEqual([g.width, g.height], [1400, 880]);
  assert.deepEqual([g.x, g.y], [(1600 - 1400) / 2, (1000 - 880) / 2]);
  // Motif hints with the decorations flag set and no decorations asked for.
  assert.match(session.sh("xprop", ["-id", id, "_MOTIF_WM_HINTS"]), /= 0x2, 0x0, 0x0/);

  // The page has drawn once its logo shows: more than a handful of colours.
  const shot = join(artifacts, "desktop-start.png");
  const colours = await waitFor(() => {
    session.screenshot(shot, id);
    const count = Number(spawnSync("convert", [shot, "-format", "%k", "info:"], { encoding: "utf8" }).stdout);
    return count > 16 ? count : 0;
  }, { timeout: 15000, what: "the page to render" });
  assert.ok(colours > 16, `screenshot has ${colours} colours`);
});

test("registers itself to start at login with the executable's path", () => {
  const entry = readFileSync(join(session.env.XDG_CONFIG_HOME, "autostart", "Talvora.desktop"), "utf8");
  assert.match(entry, new RegExp(`^Exec=${exe.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")}$`, "m"));
  assert.match(entry, /^X-GNOME-Autostart-enabled=true$/m);
});

test("a second launch exits 0 within seconds and leaves one instance", async () => {
  const started = Date.now();
  const second = launch();
  const { code } = await second.exited;
  assert.equal(code, 0);
  assert.ok(Date.now() - started < 5000, "second launch took too long");
  assert.deepEqual(instances(), [String(app.pid)]);
});

test("closing hides the window with one notice; a later launch shows it again", async () => {
  session.sh("wmctrl", ["-c", "Talvora"]);
  await waitHidden("the window to hide");
  assert.equal(app.exitCode, null, "the program keeps running in the tray");
  await waitFor(() => session.notifications.join("").includes("Talvora continua aberto"), { what: "the notice" });

  const second = launch();
  assert.equal((await second.exited).code, 0);
  await waitVisible("the window to come back");

  session.sh("wmctrl", ["-c", "Talvora"]);
  await waitHidden("the window to hide again");
  await sleep(500);
  const notices = session.notifications.join("").split("Talvora continua aberto").length - 1;
  assert.equal(notices, 1, "the notice shows once per run");
});

test("left click on the tray icon shows the window; Sair in its menu ends with code 0 while hidden", async () => {
  const tray = session.windowIds("main-tray", "--class")[0];
  assert.ok(tray, "the tray icon is embedded");
  const g = session.geometry(tray);
  const [x, y] = [g.x + Math.floor(g.width / 2), g.y + Math.floor(g.height / 2)];

  session.sh("xdotool", ["mousemove", String(x), String(y), "click", "1"]);
  await waitVisible("the window after a left click");
  session.sh("wmctrl", ["-c", "Talvora"]);
  await waitHidden("the window to hide");

  session.sh("xdotool", ["mousemove", String(x), String(y), "click", "3"]);
  await sleep(700);
  session.screenshot(join(artifacts, "desktop-tray-menu.png"));
  // The last item of the menu is "Sair".
  session.sh("xdotool", ["key", "Up", "Return"]);
  const result = await Promise.race([app.exited, sleep(10000).then(() => ({ code: "timeout" }))]);
  assert.equal(result.code, 0, app.stderrText);
});

test("a killed instance leaves nothing that stops the next start", async () => {
  const crashed = launch();
  await waitVisible("a fresh instance");
  crashed.kill("SIGKILL");
  await crashed.exited;
  assert.ok(existsSync(join(session.env.XDG_RUNTIME_DIR, "app.talvora.desktop-sic")), "stale socket left behind");

  app = launch();
  await waitVisible("the next start after a crash");
  const second = launch();
  assert.equal((await second.exited).code, 0);
  assert.deepEqual(instances(), [String(app.pid)]);
});
