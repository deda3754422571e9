// The program as the Debian package installs it, unpacked into a temporary
// root (scripts/package-test.sh): it starts under Xvfb from that root, serves
// its packed UI, and the first page reaches the local API server from the
// program's private origin. The UI packed into this package names a recording
// front (TALVORA_PACKAGE_UI_API_PORT) that passes every request on to the API
// server and notes what the page asked.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { createServer, request } from "node:http";
import { once } from "node:events";
import { join } from "node:path";
import { XSession, waitFor } from "../desktop/xsession.mjs";
import { apiPort, killProcessesOf, mainWindow, startApiServer } from "../desktop/host-harness.mjs";

const root = process.env.TALVORA_PACKAGE_ROOT;
const frontPort = Number(process.env.TALVORA_PACKAGE_UI_API_PORT);
if (!root || !frontPort) throw new Error("TALVORA_PACKAGE_ROOT and TALVORA_PACKAGE_UI_API_PORT must be set");
const exe = join(root, "usr/bin/talvora");
const privateOrigin = "talvora-ui://host.localhost";

let session, api, front, program;

// Forwards every request to the API server and records it with the answer's status.
async function startRecordingFront(port, target) {
  const seen = [];
  const server = createServer((incoming, reply) => {
    const onward = request({ host: "127.0.0.1", port: target, method: incoming.method, path: incoming.url,
      headers: incoming.headers }, (answer) => {
      seen.push({ method: incoming.method, path: incoming.url, origin: incoming.headers.origin, status: answer.statusCode });
      reply.writeHead(answer.statusCode, answer.headers);
      answer.pipe(reply);
    });
    onward.on("error", () => reply.writeHead(502).end());
    incoming.pipe(onward);
  });
  server.listen(port, "127.0.0.1");
  await once(server, "listening");
  const close = () => new Promise((done) => {
    server.closeAllConnections();
    server.close(done);
  });
  return { seen, close };
}

// A wait that fails says what the program printed meanwhile.
async function withProgramOutput(wait) {
  try {
    return await wait();
  } catch (error) {
    error.message += `\nthe program's stderr:\n${program.stderrText}`;
    throw error;
  }
}

before(async () => {
  session = await new XSession().start({ tray: false });
  api = await startApiServer(session);
  front = await startRecordingFront(frontPort, apiPort);
  program = spawn(exe, [], { env: session.env, stdio: ["ignore", "ignore", "pipe"] });
  program.stderrText = "";
  program.stderr.setEncoding("utf8").on("data", (d) => (program.stderrText += d));
});

after(async () => {
  killProcessesOf(exe);
  await front?.close();
  await api?.stop();
  await session?.stop();
});

test("the unpacked program opens its window and its first page asks the local API server", async () => {
  // Generous bounds: a machine busy with builds takes tens of seconds, and they cost nothing when all is well.
  const first = await withProgramOutput(async () => {
    await waitFor(() => mainWindow(session), { timeout: 60000, what: "the main window" });
    return waitFor(() => front.seen.find((r) => r.origin === privateOrigin && r.method === "GET"), {
      timeout: 90000, what: "a request of the first page",
    });
  });
  assert.equal(first.status, 200, `${first.path} answered ${first.status}`);
  assert.equal(program.exitCode, null, program.stderrText);
});

test("the page's update check reaches the program, which says the package manager brings its updates", async () => {
  // The update banner checks a few seconds after the page starts; the host answers it from the installer kind.
  await withProgramOutput(() => waitFor(() => program.stderrText.includes("updates not offered: installed by the package manager"), {
    timeout: 30000, what: "the update notice",
  }));
});
