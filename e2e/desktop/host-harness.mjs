// What the WebDriver suites share: the test build's executable copied into
// the session (a test may replace it), a recorder standing in for the
// desktop's web browser, the local API server the test build's UI calls, and
// startHostRig, which starts and stops all of it around a suite.
import { spawn } from "node:child_process";
import { copyFileSync, chmodSync, mkdirSync, writeFileSync, readFileSync, readdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { Driver } from "./webdriver.mjs";
import { XSession, waitFor } from "./xsession.mjs";

export const testBuild = resolve(process.env.TALVORA_E2E_EXE ?? "build-e2e/talvora");
export const nextBuild = resolve(process.env.TALVORA_E2E_NEXT_EXE ?? "build-e2e-next/talvora");
export const updateKey = resolve(process.env.TALVORA_E2E_UPDATE_KEY ?? "build-e2e-key/minisign.key");
// The test build's UI and update address name this port (e2e/desktop/build-test-host.sh).
export const apiPort = Number(process.env.E2E_API_PORT ?? 3201);
export const apiBase = `http://127.0.0.1:${apiPort}`;

// A private copy of `build` inside the session's home.
export function copyExecutable(session, build = testBuild) {
  const dir = join(session.home, "app");
  mkdirSync(dir, { recursive: true });
  const exe = join(dir, "talvora");
  copyFileSync(build, exe);
  chmodSync(exe, 0o755);
  return exe;
}

// Makes a recorder the session's handler for web addresses, so what the
// program hands to the desktop's opener lands in a file the test reads.
export function recordOpenedAddresses(session) {
  const log = join(session.home, "opened.txt");
  writeFileSync(log, "");
  const script = join(session.home, "record-open.sh");
  writeFileSync(script, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${log}'\n`);
  chmodSync(script, 0o755);
  const apps = join(session.env.XDG_DATA_HOME, "applications");
  mkdirSync(apps, { recursive: true });
  writeFileSync(join(apps, "talvora-e2e-recorder.desktop"), [
    "[Desktop Entry]", "Type=Application", "Name=Recorder", `Exec=${script} %u`, "NoDisplay=true",
    "MimeType=x-scheme-handler/http;x-scheme-handler/https;", "",
  ].join("\n"));
  mkdirSync(session.env.XDG_CONFIG_HOME, { recursive: true });
  writeFileSync(join(session.env.XDG_CONFIG_HOME, "mimeapps.list"), [
    "[Default Applications]",
    "x-scheme-handler/http=talvora-e2e-recorder.desktop",
    "x-scheme-handler/https=talvora-e2e-recorder.desktop", "",
  ].join("\n"));
  return () => readFileSync(log, "utf8").split("\n").filter(Boolean);
}

// The environment the program runs in: the session's, in Portuguese (the
// UI follows the browser's language, which WebKit takes from the locale;
// build-test-host.sh compiles it into a private folder).
export function programEnv(session) {
  const { LC_ALL, LC_MESSAGES, LANGUAGE, ...env } = session.env;
  return { ...env, LOCPATH: resolve("build-e2e-locale"), LANG: "pt_BR.UTF-8" };
}

export async function startApiServer(session, { updatesDir } = {}) {
  const args = ["--import", "tsx", "src/main.ts", "--port", String(apiPort), "--host", "127.0.0.1",
    "--data", ":memory:", "--test-controls", ...(updatesDir ? ["--updates", updatesDir] : [])];
  const child = spawn(process.execPath, args, { cwd: resolve("server"), env: session.env,
    stdio: ["ignore", "pipe", "pipe"] });
  child.log = "";
  for (const stream of [child.stdout, child.stderr]) stream.setEncoding("utf8").on("data", (d) => (child.log += d));
  child.exited = new Promise((done) => child.on("exit", done));
  await waitFor(async () => {
    if (child.exitCode !== null) throw new Error(`the API server ended: ${child.log}`);
    try {
      return (await fetch(`${apiBase}/desktop/update.json`)).status > 0;
    } catch {
      return false;
    }
  }, { timeout: 30000, what: "the API server" });
  return {
    child,
    async stop() {
      if (child.exitCode === null) {
        child.kill("SIGTERM");
        await Promise.race([child.exited, sleep(3000)]);
      }
    },
  };
}

// Processes running `exe` (the session's own copy).
export function processesOf(exe) {
  const found = [];
  for (const pid of readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const argv0 = readFileSync(`/proc/${pid}/cmdline`, "utf8").split("\0")[0];
      if (argv0 === exe) found.push(Number(pid));
    } catch {}
  }
  return found;
}

export function killProcessesOf(exe) {
  for (const pid of processesOf(exe)) {
    try {
      process.kill(pid, "SIGKILL");
    } catch {}
  }
}

// The program's main window: class "Talvora", named "Talvora", mapped.
export function mainWindow(session) {
  return session.sh("xdotool", ["search", "--all", "--onlyvisible", "--class", "--name", "^Talvora$"])
    .split("\n").filter(Boolean)[0];
}

// Any top-level window of the program, mapped or not (a hidden or minimized one too).
export function anyMainWindow(session) {
  return session.sh("xdotool", ["search", "--all", "--class", "--name", "^Talvora$"]).split("\n").filter(Boolean);
}

export function windowState(session, id) {
  return session.sh("xprop", ["-id", id, "_NET_WM_STATE"]);
}

// Kills the program's one web process, as the system does when memory runs out.
export function killWebProcess(program) {
  const [host] = processesOf(program);
  const children = readdirSync("/proc").filter((p) => /^\d+$/.test(p)).filter((p) => {
    try {
      const stat = readFileSync(`/proc/${p}/stat`, "utf8");
      return Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]) === host &&
        readFileSync(`/proc/${p}/comm`, "utf8").startsWith("WebKitWebProces");
    } catch {
      return false;
    }
  });
  if (children.length !== 1) throw new Error(`expected one web process, found ${children.length}`);
  process.kill(Number(children[0]), "SIGKILL");
}

/** POST to the local API server; anything but 200 fails the test with the path and status. */
export async function apiPost(path, body, token) {
  const headers = { "Content-Type": "application/json", ...(token ? { Authorization: `Bearer ${token}` } : {}) };
  const response = await fetch(`${apiBase}${path}`, { method: "POST", headers, body: JSON.stringify(body) });
  if (response.status !== 200) throw new Error(`${path} answered ${response.status}`);
  return response.json();
}

/** Signs in through the API as a script would, e-mail code included. */
export async function apiSignIn(account) {
  const { challengeId } = await apiPost("/auth/login", account);
  const codes = await (await fetch(`${apiBase}/__test__/outbox?to=${encodeURIComponent(account.email)}`)).json();
  const { access_token: token } = await apiPost("/auth/login/verify", { challengeId, code: codes.at(-1).code, rememberDevice: false });
  const user = await (await fetch(`${apiBase}/auth/me`, { headers: { Authorization: `Bearer ${token}` } })).json();
  return { token, user };
}

/**
 * Leaves the page signed in as the login page would, with `workspace` active,
 * and opens "/board". `storageNoticeSeen` skips the owner's storage notice.
 */
export async function openBoardSignedIn(page, { token, user }, workspace, { storageNoticeSeen = false } = {}) {
  await page.execute((t, u, ws, seen) => {
    localStorage.setItem("kestrel_token", t);
    localStorage.setItem("kestrel_user", u);
    localStorage.setItem("kestrel_workspace", ws);
    if (seen) localStorage.setItem("kestrel_storage_policy_ack_" + ws, "1");
    location.assign("/board");
  }, token, JSON.stringify(user), workspace, storageNoticeSeen);
}

/**
 * What a WebDriver suite runs against, started in order: an X session, a
 * private copy of `build`, the recorder of opened addresses (`recordOpened`),
 * the local API server (`api`; `updates(session)` returns the folder of
 * published updates it serves), the driver and the program in its first page
 * (`page`; `titleBar` also waits for the page's title bar and the main
 * window, `win`). A step that fails stops what was already started.
 * Returns { session, exe, opened, driver, page, win, newPage(), stop() }.
 */
export async function startHostRig({
  tray = false, build = testBuild, recordOpened = false, api = true, updates, page = true, titleBar = false,
} = {}) {
  const rig = {
    session: new XSession(),
    /** Starts the program again in a new driven page, the one stop() closes. */
    async newPage() {
      rig.page = await rig.driver.newSession(rig.exe);
      return rig.page;
    },
    async stop() {
      await rig.page?.close();
      rig.driver?.stop();
      if (rig.exe) killProcessesOf(rig.exe);
      await rig.apiServer?.stop();
      await rig.session.stop();
    },
  };
  try {
    await rig.session.start({ tray });
    rig.exe = copyExecutable(rig.session, build);
    if (recordOpened) rig.opened = recordOpenedAddresses(rig.session);
    if (api) rig.apiServer = await startApiServer(rig.session, { updatesDir: updates?.(rig.session) });
    rig.driver = await Driver.start(programEnv(rig.session));
    if (page) await rig.newPage();
    if (titleBar) {
      await waitFor(() => rig.page.find('button[aria-label="Fechar"]').catch(() => null), {
        timeout: 20000, what: "the title bar",
      });
      rig.win = await waitFor(() => mainWindow(rig.session), { what: "the main window" });
    }
  } catch (error) {
    await rig.stop();
    throw error;
  }
  return rig;
}
