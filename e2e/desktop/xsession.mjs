// A throw-away X session for driving the real desktop program: Xvfb, a
// window manager (close requests go through it), an XEmbed tray and a
// notification daemon on a private session bus.
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, mkdirSync, existsSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

export async function waitFor(check, { timeout = 10000, interval = 100, what = "condition" } = {}) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(interval);
  }
}

function freeDisplay() {
  for (let n = 60 + (process.pid % 200); n < 400; n++) {
    if (!existsSync(`/tmp/.X${n}-lock`) && !existsSync(`/tmp/.X11-unix/X${n}`)) return n;
  }
  throw new Error("no free X display");
}

// Helpers start in a few hundred milliseconds, but a machine busy with
// builds can take many seconds; waiting longer costs nothing when all is well.
const startTimeout = 30000;

export class XSession {
  constructor() {
    this.children = [];
    this.home = mkdtempSync(join(tmpdir(), "talvora-e2e-"));
  }

  /** Starts the session; a half-started one is stopped again, so its helpers never keep the test process alive. */
  async start(options = {}) {
    try {
      return await this.startHelpers(options);
    } catch (error) {
      await this.stop();
      throw error;
    }
  }

  async startHelpers({ tray = true } = {}) {
    this.display = `:${freeDisplay()}`;
    this.spawnChild("Xvfb", [this.display, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"]);
    await waitFor(() => existsSync(`/tmp/.X11-unix/X${this.display.slice(1)}`), { timeout: startTimeout, what: "Xvfb" });

    const runtime = join(this.home, "run");
    mkdirSync(runtime, { mode: 0o700, recursive: true });
    this.env = {
      ...process.env,
      DISPLAY: this.display,
      HOME: this.home,
      XDG_CONFIG_HOME: join(this.home, "config"),
      XDG_DATA_HOME: join(this.home, "data"),
      XDG_CACHE_HOME: join(this.home, "cache"),
      XDG_RUNTIME_DIR: runtime,
      NO_AT_BRIDGE: "1",
    };
    delete this.env.WAYLAND_DISPLAY;
    // A private session bus, so notifications have somewhere to go.
    const bus = execFileSync("dbus-daemon", ["--session", "--fork", "--print-address=1", "--print-pid=1"], {
      env: this.env,
      encoding: "utf8",
    }).trim().split("\n");
    this.env.DBUS_SESSION_BUS_ADDRESS = bus[0];
    this.busPid = Number(bus[1]);

    // Openbox has been seen to exit at once now and then; one more start is cheap.
    for (let attempt = 1; ; attempt++) {
      const wm = this.spawnChild("openbox", [], { quiet: true });
      try {
        await waitFor(() => this.sh("wmctrl", ["-m"]).includes("Openbox"), { timeout: attempt === 1 ? startTimeout / 2 : startTimeout, what: "openbox" });
        break;
      } catch (error) {
        wm.kill("SIGTERM");
        if (attempt === 2) throw error;
      }
    }
    if (tray) {
      this.spawnChild("trayer", ["--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "40",
        "--height", "32"], { quiet: true });
      await waitFor(() => this.windowIds("trayer", "--class").length > 0, { timeout: startTimeout, what: "trayer" });
    }
    this.notifications = [];
    const monitor = this.spawnChild("dbus-monitor", ["--session", "interface='org.freedesktop.Notifications',member='Notify'"]);
    monitor.stdout.setEncoding("utf8");
    monitor.stdout.on("data", (chunk) => this.notifications.push(chunk));
    this.spawnChild("dunst", [], { quiet: true });
    return this;
  }

  spawnChild(command, args, { quiet = false } = {}) {
    const child = spawn(command, args, { env: this.env ?? process.env, stdio: ["ignore", quiet ? "ignore" : "pipe", "ignore"] });
    this.children.push(child);
    return child;
  }

  sh(command, args) {
    try {
      return execFileSync(command, args, { env: this.env, encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
    } catch (error) {
      return error.stdout ?? "";
    }
  }

  windowIds(name, by = "--name", visibleOnly = false) {
    const args = ["search", ...(visibleOnly ? ["--onlyvisible"] : []), by, `^${name}$`];
    return this.sh("xdotool", args).split("\n").filter(Boolean);
  }

  geometry(id) {
    const info = this.sh("xwininfo", ["-id", id]);
    const field = (label) => Number(info.match(new RegExp(`${label}:\\s+(-?\\d+)`))?.[1]);
    return { x: field("Absolute upper-left X"), y: field("Absolute upper-left Y"), width: field("Width"),
      height: field("Height"), viewable: /Map State: IsViewable/.test(info) };
  }

  screenshot(path, id = "root") {
    execFileSync("import", ["-window", id, path], { env: this.env });
    return path;
  }

  // Safe to call twice (a failed start stops itself, and its owner may stop it
  // again): the bus's pid is forgotten, so a recycled pid is never signalled.
  async stop() {
    for (const child of this.children.splice(0).reverse()) child.kill("SIGTERM");
    if (this.busPid) try { process.kill(this.busPid); } catch {}
    this.busPid = undefined;
    await sleep(200);
    rmSync(this.home, { recursive: true, force: true });
  }
}
