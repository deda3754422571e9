// Self-update in the real program: a newer build, signed at test time with
// the key the test build trusts, is offered by the banner, downloaded,
// verified, written over the program's file, and the program comes back as
// the new version.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, readFileSync, readlinkSync, writeFileSync } from "node:fs";
import { createHash } from "node:crypto";
import { join } from "node:path";
import { waitFor } from "./xsession.mjs";
import { apiBase, killProcessesOf, mainWindow, nextBuild, processesOf, startHostRig, updateKey } from "./host-harness.mjs";

const NEXT = "0.1.49";
let rig;
let session;
let page;
let exe;

const sha256 = (path) => createHash("sha256").update(readFileSync(path)).digest("hex");

// The manifest and installer as a release would publish them: the signature
// is the minisign signature file, base64-encoded.
function publishUpdate(dir) {
  mkdirSync(dir, { recursive: true });
  const installer = join(dir, `talvora-${NEXT}`);
  copyFileSync(nextBuild, installer);
  execFileSync("minisign", ["-S", "-s", updateKey, "-m", installer, "-t", `talvora ${NEXT} e2e`], { stdio: "ignore" });
  const signature = readFileSync(`${installer}.minisig`).toString("base64");
  writeFileSync(join(dir, "update.json"), JSON.stringify({
    version: NEXT,
    notes: "Correções de e2e",
    pub_date: "2026-12-16T10:00:00Z",
    platforms: { "linux-x86_64": { url: `${apiBase}/desktop/downloads/talvora-${NEXT}`, signature } },
  }));
  return installer;
}

before(async () => {
  const updates = ({ home }) => {
    const dir = join(home, "updates");
    publishUpdate(dir);
    return dir;
  };
  ({ session, page, exe } = rig = await startHostRig({ tray: true, updates }));
});

after(() => rig?.stop());

test("the banner offers the signed update; Atualizar agora replaces the program, which comes back as the new version", async () => {
  assert.equal(await page.invoke("plugin:app|version"), "0.1.48");
  const before = sha256(exe);
  const [pid] = processesOf(exe);

  // The first check runs a few seconds after start.
  await waitFor(async () => (await page.bodyText()).includes("Nova atualização disponível"), {
    timeout: 20000, what: "the update banner",
  });
  assert.match(await page.bodyText(), new RegExp(`Versão ${NEXT.replace(/\./g, "\\.")}`));

  await page.click("//button[normalize-space()='Atualizar agora']");
  await waitFor(() => sha256(exe) !== before, { timeout: 30000, what: "the program's file to be replaced" });
  assert.equal(sha256(exe), sha256(nextBuild), "the file is the new build, byte for byte");

  // The same process restarts into the new file: its executable is no longer the replaced (deleted) one.
  await waitFor(() => {
    try {
      return readlinkSync(`/proc/${pid}/exe`) === exe;
    } catch {
      return false;
    }
  }, { timeout: 20000, what: "the program to restart from the new file" });
  await waitFor(() => mainWindow(session), { timeout: 20000, what: "the restarted program's window" });

  // A fresh driven start of the file on disk answers with the new version.
  await page.close();
  killProcessesOf(exe);
  await waitFor(() => processesOf(exe).length === 0, { what: "the restarted program to end" });
  page = await rig.newPage();
  assert.equal(await page.invoke("plugin:app|version"), NEXT);
});
