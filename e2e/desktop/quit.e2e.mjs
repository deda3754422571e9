// Quitting while a worker waits: in the middle of an update download and of
// the browser sign-in wait, the program built with the address and
// undefined-behaviour sanitizers ends with exit code 0 and no report.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { chmodSync, existsSync, readFileSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { join, resolve } from "node:path";
import { waitFor } from "./xsession.mjs";
import { apiBase, apiPort, processesOf, startHostRig } from "./host-harness.mjs";

const sanitizedBuild = resolve(process.env.TALVORA_E2E_ASAN_EXE ?? "build-e2e-asan/talvora");
let rig;
let session;
let driver;
let server;
let exe;
let opened;
let downloadStarted = false;

before(async () => {
  // No API server and no first page: each test starts the program itself, through a wrapper.
  ({ session, driver, exe, opened } = rig = await startHostRig({
    build: sanitizedBuild, recordOpened: true, api: false, page: false,
  }));
  // Stands in for the API server: an update whose installer starts and then stalls.
  server = createServer((req, res) => {
    if (req.url.startsWith("/desktop/update.json")) {
      res.setHeader("Content-Type", "application/json");
      res.end(JSON.stringify({
        version: "9.9.9",
        platforms: { "linux-x86_64": { url: `${apiBase}/stalled-installer`, signature: "c2ln" } },
      }));
    } else if (req.url === "/stalled-installer") {
      downloadStarted = true;
      res.writeHead(200, { "Content-Type": "application/octet-stream", "Content-Length": "50000000" });
      res.write(Buffer.alloc(4096, 1)); // and then nothing: the download waits
    } else {
      res.statusCode = 404;
      res.end();
    }
  });
  await new Promise((done) => server.listen(apiPort, "127.0.0.1", done));
});

after(async () => {
  await rig?.stop();
  server?.closeAllConnections?.();
  server?.close();
});

// Starts the program through a wrapper that records its exit code and error
// output, since WebDriver does not tell them.
async function startRecorded(name) {
  const log = join(session.home, `${name}.stderr`);
  const code = join(session.home, `${name}.code`);
  const wrapper = join(session.home, `${name}.sh`);
  const options = [
    "halt_on_error=0", `suppressions=${resolve("e2e/desktop/lsan.supp")}`, "print_suppressions=0",
  ].join(":");
  writeFileSync(wrapper, `#!/bin/sh
export LSAN_OPTIONS='${options}' UBSAN_OPTIONS='print_stacktrace=1'
'${exe}' "$@" 2>'${log}'
echo $? >'${code}'
`);
  chmodSync(wrapper, 0o755);
  const page = await driver.newSession(wrapper);
  await waitFor(() => page.find('button[aria-label="Fechar"]').catch(() => null), {
    timeout: 60000, what: "the title bar",
  });
  return { page, log, code };
}

async function quitAndCheck({ page, log, code }) {
  // Exit after the script has answered: the driver must not wait on a page
  // that is already gone.
  await page.execute(() => {
    setTimeout(() => window.__HOST_INTERNALS__.invoke("plugin:process|exit", { code: 0 }), 100);
  });
  await waitFor(() => existsSync(code), { timeout: 30000, what: "the program to end" });
  await page.close();
  const errors = readFileSync(log, "utf8");
  assert.doesNotMatch(errors, /ERROR: (Address|Leak)Sanitizer|runtime error:/, errors.slice(0, 4000));
  assert.equal(readFileSync(code, "utf8").trim(), "0", errors.slice(-2000));
  assert.deepEqual(processesOf(exe), []);
}

test("quitting during an update download ends cleanly", async () => {
  const run = await startRecorded("download");
  const update = await run.page.invoke("plugin:updater|check");
  assert.equal(update?.version, "9.9.9");
  // Not awaited: the download never finishes on its own.
  await run.page.execute((rid) => {
    const channel = { toJSON: () => `__CHANNEL__:${window.__HOST_INTERNALS__.transformCallback(() => {})}` };
    window.__HOST_INTERNALS__.invoke("plugin:updater|download_and_install", { onEvent: channel, rid });
  }, update.rid);
  await waitFor(() => downloadStarted, { what: "the download to start" });
  await quitAndCheck(run);
});

test("quitting during the browser sign-in wait ends cleanly", async () => {
  const run = await startRecorded("signin");
  await run.page.execute((base) => {
    window.__HOST_INTERNALS__.invoke("google_login", { apiBase: base });
  }, apiBase);
  await waitFor(() => opened().some((a) => a.startsWith(`${apiBase}/auth/oauth/google/start?`)), {
    what: "the sign-in to wait for the browser",
  });
  await quitAndCheck(run);
});
