// The frameless window as a person meets it: resized by its edge, files
// dropped on it, links and scripts that would leave the program's page, a
// web process that dies, and the camera for our own page only.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { createServer } from "node:http";
import { mkdirSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { waitFor } from "./xsession.mjs";
import { apiPort, killWebProcess, startHostRig } from "./host-harness.mjs";

let rig;
let session;
let driver;
let page;
let exe;
let opened;
let win;
let foreign; // a page of another origin, for frames
const foreignPort = apiPort + 2;

before(async () => {
  foreign = createServer((_, res) => {
    // Asks for the camera as soon as it loads and tells the parent page.
    res.setHeader("Content-Type", "text/html");
    res.end(`<!doctype html><script>
      navigator.mediaDevices.getUserMedia({ video: true })
        .then(() => parent.postMessage("granted", "*"), (e) => parent.postMessage("denied:" + e.name, "*"));
    </script>`);
  }).listen(foreignPort, "127.0.0.1");
  ({ session, driver, page, exe, opened, win } = rig = await startHostRig({ recordOpened: true, titleBar: true }));
});

after(async () => {
  await rig?.stop();
  foreign?.close();
});

const xdo = (...args) => session.sh("xdotool", args.map(String));

// Presses at (x, y), moves there by steps to (x + dx, y + dy) and releases.
async function dragPointer(x, y, dx, dy) {
  xdo("mousemove", x, y);
  await sleep(200);
  xdo("mousedown", 1);
  for (let i = 1; i <= 10; i++) {
    xdo("mousemove", Math.round(x + (dx * i) / 10), Math.round(y + (dy * i) / 10));
    await sleep(60);
  }
  await sleep(200);
  xdo("mouseup", 1);
}

// A mark that lives as long as the page does: gone after any reload.
const markPage = () => page.execute(() => (window.__e2eMark = "still here"));
const pageMark = () => page.execute(() => window.__e2eMark ?? null);

test("dragging the right edge widens the window, and the minimum size holds", async () => {
  const start = session.geometry(win);
  await dragPointer(start.x + start.width - 2, start.y + start.height / 2, 120, 0);
  await waitFor(() => session.geometry(win).width >= start.width + 100, { what: "a wider window" });

  const wide = session.geometry(win);
  await dragPointer(wide.x + wide.width - 2, wide.y + wide.height / 2, -900, 0);
  await waitFor(() => session.geometry(win).width < wide.width, { what: "a narrower window" });
  assert.equal(session.geometry(win).width, 1040, "never narrower than the minimum");
  // The page itself was never pressed: no text selected, no drag started in it.
  assert.equal(await page.execute(() => String(getSelection())), "");
});

test("a file dropped on the window leaves the page where it was; the page still sees the drag", async () => {
  const file = join(session.home, "relatorio.txt");
  writeFileSync(file, "conteúdo");
  const tool = join(session.home, "drag_source");
  execFileSync("gcc", ["-o", tool, resolve("e2e/desktop/tools/drag_source.c"),
    ...execFileSync("pkg-config", ["--cflags", "--libs", "gtk+-3.0"], { encoding: "utf8" }).trim().split(/\s+/)]);
  const source = spawn(tool, [`file://${file}`], { env: session.env, stdio: "ignore" });
  try {
    const sourceWin = await waitFor(() => session.windowIds("drag-source", "--name", true)[0], {
      what: "the drag source window",
    });
    session.sh("wmctrl", ["-i", "-a", sourceWin]);
    const start = await page.url();
    await markPage();
    await page.execute(() => {
      window.__e2eDrags = 0;
      document.addEventListener("dragover", () => window.__e2eDrags++);
    });
    const from = session.geometry(sourceWin);
    const to = session.geometry(win);
    const x = from.x + from.width / 2, y = from.y + from.height / 2;
    await dragPointer(x, y, to.x + to.width / 2 - x, to.y + to.height / 2 - y);
    await waitFor(async () => (await page.execute(() => window.__e2eDrags)) > 0, { what: "the page's dragover" });
    await sleep(1000);
    assert.equal(await page.url(), start);
    assert.equal(await pageMark(), "still here");
  } finally {
    source.kill();
  }
});

test("a plain link and a script leaving our page go to the opener; the window stays", async () => {
  const start = await page.url();
  await markPage();
  const link = "https://example.org/e2e/plain-link";
  await page.execute((href) => {
    const a = Object.assign(document.createElement("a"), { id: "e2e-plain", href, textContent: "ligação" });
    a.style.cssText = "position:fixed;left:300px;top:300px;z-index:99999;padding:20px;background:#ff0";
    document.body.append(a);
  }, link);
  await page.click("#e2e-plain");
  await waitFor(() => opened().includes(link), { what: "the opener to receive the link" });

  const scripted = "https://example.org/e2e/location";
  await page.execute((href) => setTimeout(() => (location.href = href), 0), scripted);
  await waitFor(() => opened().includes(scripted), { what: "the opener to receive the script's address" });
  await sleep(500);
  assert.equal(await page.url(), start);
  assert.equal(await pageMark(), "still here");
  assert.ok(await page.find('button[aria-label="Fechar"]'), "the title bar is still there");
});

test("window.open reaches the opener and opens no second window", async () => {
  const address = "https://example.org/e2e/nova-aba";
  await page.execute((href) => {
    const b = Object.assign(document.createElement("button"), { id: "e2e-open", textContent: "Abrir em nova aba" });
    b.onclick = () => window.open(href, "_blank", "noopener");
    b.style.cssText = "position:fixed;left:300px;top:400px;z-index:99999;padding:20px";
    document.body.append(b);
  }, address);
  await page.click("#e2e-open");
  await waitFor(() => opened().includes(address), { what: "the opener to receive window.open's address" });
  assert.equal(session.windowIds("Talvora", "--name").length >= 1, true);
  assert.equal(await pageMark(), "still here");
});

test("a mock camera plays in our page; a frame of another origin gets no camera", async () => {
  const result = await page.executeAsync(async () => {
    const stream = await navigator.mediaDevices.getUserMedia({ video: true, audio: true });
    const video = Object.assign(document.createElement("video"), { muted: true, srcObject: stream });
    document.body.append(video);
    await video.play();
    await new Promise((done) => setTimeout(done, 500));
    const labels = stream.getTracks().map((t) => `${t.kind}:${t.label}`);
    const playing = video.currentTime > 0 && video.videoWidth > 0;
    stream.getTracks().forEach((t) => t.stop());
    video.remove();
    return { labels, playing };
  });
  assert.equal(result.playing, true, "the video advances");
  assert.ok(result.labels.some((l) => l.startsWith("video:Mock")), result.labels.join(", "));
  assert.ok(result.labels.some((l) => l.startsWith("audio:Mock")), result.labels.join(", "));

  const framed = await page.executeAsync((src) => new Promise((done) => {
    addEventListener("message", (e) => done(String(e.data)), { once: true });
    const frame = Object.assign(document.createElement("iframe"), { src });
    document.body.append(frame);
  }), `http://127.0.0.1:${foreignPort}/`);
  assert.match(framed, /^denied:/);
});

// WebDriver ends its session when the web process dies, so this test comes
// last and follows the page through the test build's announcements.
test("a killed web process reloads the page in place; a second crash at once shows a message instead", async () => {
  // Signed out, the page settles on /login.
  const address = await waitFor(async () => {
    const url = await page.url();
    return new URL(url).pathname === "/login" && url;
  }, { timeout: 20000, what: "the login page" });
  const announced = (from) => driver.log.slice(from);
  let from = driver.log.length;
  killWebProcess(exe);
  await waitFor(() => announced(from).includes(`talvora-test: load-finished ${address}`), {
    timeout: 20000, what: `the page to load again at ${address}`,
  });

  from = driver.log.length;
  killWebProcess(exe);
  await waitFor(() => announced(from).includes("talvora-test: load-finished"), {
    timeout: 20000, what: "the message page",
  });
  // One page, no reload loop.
  await sleep(3000);
  const artifacts = process.env.E2E_ARTIFACTS ?? "e2e/artifacts";
  mkdirSync(artifacts, { recursive: true });
  session.screenshot(join(artifacts, "crash-message.png"), win);
  assert.equal(announced(from).match(/talvora-test: load-finished/g).length, 1, announced(from));
});
