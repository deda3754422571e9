// The desktop notifier in the real program: a new inbox item becomes one
// desktop notification (read from the session bus as the daemon receives
// it), and the next polls do not show it again.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { setTimeout as sleep } from "node:timers/promises";
import { waitFor } from "./xsession.mjs";
import { apiPost, apiSignIn, openBoardSignedIn, startHostRig } from "./host-harness.mjs";

const DESIGNER = { email: "diego@aurora.test", password: "Aurora#Design1" };
const ITEM = "Revisar a arte da campanha de inverno";

let rig;
let session;
let page;

// The Notify calls the daemon received with `text` as one of their strings.
const notices = (text) => session.notifications.join("").split(`string "${text}"`).length - 1;

before(async () => {
  ({ session, page } = rig = await startHostRig());
});

after(() => rig?.stop());

test("a new inbox item shows as one desktop notification, and not again at the next poll", async () => {
  await waitFor(async () => new URL(await page.url()).pathname === "/login", { timeout: 20000, what: "the login page" });
  const { token, user } = await apiSignIn(DESIGNER);
  // Signed in as the login page would leave it, with Estúdio Aurora active.
  await openBoardSignedIn(page, { token, user }, "ws-aurora");
  // The first poll has run once the title carries no count (the seeded inbox is empty).
  await waitFor(async () => (await page.execute(() => location.pathname + "|" + document.title)) === "/board|Talvora", {
    timeout: 20000, what: "the board and the notifier's first poll",
  });
  assert.equal(notices(ITEM), 0);

  await apiPost("/__test__/inbox-item", { email: DESIGNER.email, body: ITEM, workspaceId: "ws-aurora", type: "task.assigned" });
  // An item read elsewhere in the page makes the notifier poll at once (the 30 s timer would too).
  await page.execute(() => window.dispatchEvent(new CustomEvent("kestrel:inbox")));
  await waitFor(() => notices(ITEM) > 0, { timeout: 15000, what: "the notification" });
  const call = session.notifications.join("");
  assert.match(call, new RegExp(`string "${ITEM}"\\s+string "Estúdio Aurora"`), "titled with the item's text, the workspace as its body");
  assert.equal(await page.execute(() => document.title), "(1) Talvora");

  // The next polls: one on the same event, one from the 30 s timer.
  await page.execute(() => window.dispatchEvent(new CustomEvent("kestrel:inbox")));
  await sleep(32000);
  assert.equal(notices(ITEM), 1, "the item was notified once");
  assert.equal(await page.execute(() => document.title), "(1) Talvora", "the polls kept running");
});
