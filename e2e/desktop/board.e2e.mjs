// The board in the real program: a card dragged with the pointer lands in the
// next column, and the save reaches the server.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { waitFor } from "./xsession.mjs";
import { setTimeout as sleep } from "node:timers/promises";
import { apiBase, apiSignIn, mainWindow, openBoardSignedIn, startHostRig } from "./host-harness.mjs";

const OWNER = { email: "olivia@aurora.test", password: "Aurora#Dono1" };
const WORKSPACE = "ws-aurora";

let rig;
let session;
let page;

async function tasks(token) {
  const response = await fetch(`${apiBase}/workspaces/${WORKSPACE}/tasks`, { headers: { Authorization: `Bearer ${token}` } });
  assert.equal(response.status, 200);
  return response.json();
}

// The column label a card is drawn in, as the page shows it.
const columnOf = (id) =>
  page.execute((cardId) => {
    const card = document.querySelector(`[data-testid="task-card"][data-task-id="${cardId}"]`);
    return card?.closest('[data-testid="board-column"]')?.querySelector('[data-testid="column-label"]')?.textContent ?? null;
  }, id);

before(async () => {
  ({ session, page } = rig = await startHostRig());
});

after(() => rig?.stop());

test("a card dragged with the pointer lands in the next column and the save reaches the server", async (t) => {
  await waitFor(async () => new URL(await page.url()).pathname === "/login", { timeout: 20000, what: "the login page" });
  const { token, user } = await apiSignIn(OWNER);
  const moving = (await tasks(token)).find(
    (task) => task.status === "REQUESTED" && !task.meta?.deletedAt && !task.meta?.archived && !task.meta?.boardColumnKey && (task.meta?.blockedBy ?? []).length === 0,
  );
  assert.ok(moving, "no seeded card in REQUESTED");
  await openBoardSignedIn(page, { token, user }, WORKSPACE, { storageNoticeSeen: true });
  await waitFor(async () => (await columnOf(moving.id)) === "Solicitado", { timeout: 20000, what: "the card in Solicitado" });
  // What the page receives of the drag, for the report when it does not land.
  await page.execute(() => {
    window.__dragSeen = [];
    for (const type of ["pointerdown", "mousedown", "dragstart", "dragover", "drop", "dragend", "mouseup"]) {
      document.addEventListener(type, () => window.__dragSeen.at(-1) !== type && window.__dragSeen.push(type), true);
    }
    document.addEventListener("mousemove", (event) => (window.__pointerAt = { x: event.clientX, y: event.clientY }), true);
  });

  // The real pointer, moved through the X server. WebDriver's pointer actions reach the page
  // only as pointerdown, mousedown, dragstart and mouseup: they never drive the toolkit's drag,
  // so no dragover, drop or dragend follows and the card stays where it was.
  const xdo = (...args) => session.sh("xdotool", args.map(String));
  const frame = session.geometry(mainWindow(session));
  // Where the page sits inside the window: the page reports where a known screen point falls.
  xdo("mousemove", frame.x + 200, frame.y + 200);
  const at = await waitFor(() => page.execute(() => window.__pointerAt ?? null), { what: "the pointer over the page" });
  const [left, top] = [frame.x + 200 - at.x, frame.y + 200 - at.y];
  const box = (selector) => page.execute((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return { x: Math.round(r.x + r.width / 2), y: Math.round(r.y + Math.min(r.height / 2, 60)) };
  }, selector);
  const from = await box(`[data-testid="task-card"][data-task-id="${moving.id}"]`);
  const to = await box('[data-column-key="IN_CREATION"] [data-testid="column-cards"]');
  xdo("mousemove", left + from.x, top + from.y);
  await sleep(200);
  xdo("mousedown", 1);
  // Small steps first: the drag starts past a threshold, and only once the page has seen the
  // moves (they reach it a while later on a loaded machine); a release before that would leave
  // the toolkit's drag started after the button is up.
  for (const [dx, dy] of [[4, 2], [10, 6], [20, 10]]) {
    xdo("mousemove", left + from.x + dx, top + from.y + dy);
    await sleep(100);
  }
  const saw = (type) => page.execute((name) => window.__dragSeen.includes(name), type);
  await waitFor(() => saw("dragstart"), { timeout: 10000, what: "dragstart" });
  for (let step = 1; step <= 8; step++) {
    xdo("mousemove", left + from.x + ((to.x - from.x) * step) / 8, top + from.y + ((to.y - from.y) * step) / 8);
    await sleep(80);
  }
  await waitFor(() => saw("dragover"), { timeout: 10000, what: "dragover on the other column" });
  xdo("mouseup", 1);
  const seen = await page.execute(() => window.__dragSeen.join(" "));
  t.diagnostic(`events the page saw: ${seen}`);

  await waitFor(async () => (await columnOf(moving.id)) === "Em Criação", { timeout: 5000, what: `the card in Em Criação (the page saw: ${seen})` });
  await waitFor(async () => (await tasks(token)).find((task) => task.id === moving.id)?.status === "IN_CREATION", { timeout: 10000, what: "the save on the server" });
});
