// A small W3C WebDriver client for WebKitGTK's WebKitWebDriver: just the
// commands these suites use, over plain fetch.
import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { waitFor } from "./xsession.mjs";

// A port in the range these suites may use that nobody listens on right now.
export async function freePort(from, to) {
  for (let port = from; port <= to; port++) {
    const free = await new Promise((done) => {
      const probe = createServer();
      probe.once("error", () => done(false));
      probe.listen(port, "127.0.0.1", () => probe.close(() => done(true)));
    });
    if (free) return port;
  }
  throw new Error(`no free port in ${from}-${to}`);
}

export class WebDriverError extends Error {}

// The driver process; it starts the program itself with the environment it
// was given, so the program runs inside the test's X session.
export class Driver {
  static async start(env, portRange = [3251, 3299]) {
    const driver = new Driver();
    driver.port = await freePort(...portRange);
    driver.child = spawn("WebKitWebDriver", [`--port=${driver.port}`], { env, stdio: ["ignore", "ignore", "pipe"] });
    driver.log = "";
    driver.child.stderr.setEncoding("utf8").on("data", (d) => (driver.log += d));
    await waitFor(async () => {
      try {
        return (await fetch(`${driver.base}/status`)).ok;
      } catch {
        return false;
      }
    }, { what: "WebKitWebDriver" });
    return driver;
  }

  get base() {
    return `http://127.0.0.1:${this.port}`;
  }

  async request(method, path, body) {
    const response = await fetch(`${this.base}${path}`, {
      method,
      headers: { "content-type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
      // A command the program never answers fails the test instead of hanging it.
      signal: AbortSignal.timeout(60000),
    });
    const payload = await response.json();
    if (!response.ok) {
      const { error, message } = payload.value ?? {};
      throw new WebDriverError(`${method} ${path}: ${error}: ${message}`);
    }
    return payload.value;
  }

  // Starts `binary` (with "--automation", which a test build needs to be driven).
  async newSession(binary) {
    const value = await this.request("POST", "/session", {
      capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary, args: ["--automation"] } } },
    });
    return new Session(this, value.sessionId);
  }

  stop() {
    if (this.child.exitCode === null) this.child.kill("SIGTERM");
  }
}

const ELEMENT = "element-6066-11e4-a52e-4f735466cecf";

export class Session {
  constructor(driver, id) {
    this.driver = driver;
    this.id = id;
  }

  command(method, path, body) {
    return this.driver.request(method, `/session/${this.id}${path}`, body);
  }

  url() {
    return this.command("GET", "/url");
  }

  navigate(url) {
    return this.command("POST", "/url", { url });
  }

  // Runs `fn` (a function or its source) in the page; `args` are JSON values.
  execute(fn, ...args) {
    return this.command("POST", "/execute/sync", { script: `return (${fn}).apply(null, arguments);`, args });
  }

  // Like execute, for a function returning a promise.
  executeAsync(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve((${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
        .then((value) => done({ value }), (error) => done({ error: String(error && error.message || error) }));`;
    return this.command("POST", "/execute/async", { script, args }).then((result) => {
      if (result && "error" in result) throw new WebDriverError(result.error);
      return result?.value;
    });
  }

  invoke(operation, args = {}) {
    return this.executeAsync((op, a) => window.__HOST_INTERNALS__.invoke(op, a), operation, args);
  }

  // `selector` is CSS, or XPath when it starts with "/" (to find a button by its text).
  async find(selector) {
    const using = selector.startsWith("/") ? "xpath" : "css selector";
    const found = await this.command("POST", "/element", { using, value: selector });
    return found[ELEMENT];
  }

  // Waits for an element to be present, then clicks it with real input events.
  // A page that redraws (a reload, a list re-rendered) can replace the element
  // between finding and clicking it: it is then found again.
  async click(selector, { timeout = 10000 } = {}) {
    await waitFor(async () => {
      const element = await this.find(selector).catch(() => null);
      if (!element) return false;
      try {
        await this.command("POST", `/element/${element}/click`, {});
        return true;
      } catch (error) {
        if (/stale element/i.test(String(error?.message))) return false;
        throw error;
      }
    }, { timeout, what: selector });
  }

  bodyText() {
    return this.execute(() => document.body.innerText);
  }

  async close() {
    try {
      await this.command("DELETE", "");
    } catch {
      // The program may already be gone (restarted or ended by the test).
    }
  }
}
