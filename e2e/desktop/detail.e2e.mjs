// The task detail in the real program: a card opens from the board, a picture
// dropped on its art area is a page event (the window does not navigate), the
// server stores it, and after a reload the card shows it again, fetched with the session.
import { test, before, after } from "node:test";
import { setTimeout as sleep } from "node:timers/promises";
import assert from "node:assert/strict";
import { deflateSync } from "node:zlib";
import { waitFor } from "./xsession.mjs";
import { apiBase, apiPost, apiSignIn, openBoardSignedIn, startHostRig } from "./host-harness.mjs";

const OWNER = { email: "olivia@aurora.test", password: "Aurora#Dono1" };
const WIDTH = 64;
const HEIGHT = 48;

let rig;
let page;

// A real PNG of one colour, so the page can draw it at its size.
function png(width, height, [r, g, b]) {
  const table = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const byte of bytes) c = table[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, "ascii"), data]);
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc(body), 8 + data.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const row = Buffer.from([0, ...Array.from({ length: width }, () => [r, g, b]).flat()]);
  const pixels = Buffer.concat(Array.from({ length: height }, () => row));
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk("IHDR", header), chunk("IDAT", deflateSync(pixels)), chunk("IEND", Buffer.alloc(0))]);
}

before(async () => {
  ({ page } = rig = await startHostRig());
});

after(() => rig?.stop());

async function openArt(id) {
  // The board ignores the pointer for a moment after it scrolls, and the
  // driver scrolls a card into view right before clicking it: the card is
  // scrolled to first, and the click made once the board has settled.
  const card = `[data-testid='task-card'][data-task-id='${id}']`;
  await waitFor(() => page.find(card).catch(() => null), { timeout: 30000, what: "the card" });
  await page.execute((selector) => document.querySelector(selector)?.scrollIntoView({ block: "center" }), card);
  await sleep(400);
  await page.click(card, { timeout: 30000 });
  await page.click("//*[@data-testid='task-detail']//button[@role='tab'][starts-with(normalize-space(), 'Briefing e ajustes')]", { timeout: 30000 });
  await waitFor(() => page.find("[data-testid='art-feed']").catch(() => null), { timeout: 30000, what: "the art area" });
}

// The first tile's picture as drawn: its address kind and natural size.
const firstTile = () =>
  page.execute(() => {
    const img = document.querySelector("[data-testid='art-feed'] [data-testid='art-tile'] img");
    return img && img.complete ? { blob: img.src.startsWith("blob:"), data: img.src.startsWith("data:"), width: img.naturalWidth, height: img.naturalHeight } : null;
  });

test("a picture dropped on a card's art area is stored and shows again after a reload", async () => {
  await waitFor(async () => new URL(await page.url()).pathname === "/login", { timeout: 30000, what: "the login page" });
  const { token, user } = await apiSignIn(OWNER);
  const task = await apiPost("/workspaces/ws-aurora/tasks", { title: "Arte no programa", status: "IN_CREATION", meta: { format: "Carrossel" } }, token);
  await openBoardSignedIn(page, { token, user }, "ws-aurora", { storageNoticeSeen: true });
  await openArt(task.id);

  const dropped = await page.execute((base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const transfer = new DataTransfer();
    transfer.items.add(new File([bytes], "capa.png", { type: "image/png" }));
    const area = document.querySelector("[data-testid='art-feed']");
    const over = new DragEvent("dragover", { dataTransfer: transfer, bubbles: true, cancelable: true });
    const drop = new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true });
    return { overTaken: !area.dispatchEvent(over), dropTaken: !area.dispatchEvent(drop), path: location.pathname };
  }, png(WIDTH, HEIGHT, [30, 160, 90]).toString("base64"));
  assert.deepEqual(dropped, { overTaken: true, dropTaken: true, path: "/board" }, "the page takes the drop itself");

  await waitFor(async () => (await firstTile())?.width === WIDTH, { timeout: 15000, what: "the dropped picture as a tile" });
  const stored = await waitFor(
    async () => {
      const answer = await (await fetch(`${apiBase}/tasks/${task.id}`, { headers: { Authorization: `Bearer ${token}` } })).json();
      return (answer.meta.images ?? []).some((address) => address.includes(`/img/task/${task.id}/0`)) ? answer : null;
    },
    { timeout: 15000, what: "the picture stored on the server" },
  );
  assert.match(stored.coverUrl, /\/img\/task\//);

  // A fresh page knows the picture only by its server address, which needs the session.
  await page.execute(() => {
    window.__beforeReload = true;
    location.reload();
  });
  await waitFor(async () => (await page.execute(() => window.__beforeReload !== true).catch(() => false)), { timeout: 20000, what: "the reloaded page" });
  await openArt(task.id);
  const shown = await waitFor(async () => {
    const tile = await firstTile();
    return tile?.width > 0 ? tile : null;
  }, { timeout: 20000, what: "the stored picture drawn in the card" });
  assert.deepEqual(shown, { blob: true, data: false, width: WIDTH, height: HEIGHT });
  assert.equal(new URL(await page.url()).pathname, "/board", "the program never left the board");
});
