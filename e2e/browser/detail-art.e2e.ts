// The task detail's art and change requests in a real browser: pictures uploaded
// from the card, a pin placed on one, the request listed, and a second person
// opening the same card sees the stored art and the request.
import { deflateSync } from "node:zlib";
import type { Page } from "playwright-core";
import { apiCall, apiSignIn, check, MEMBER, OWNER } from "./accounts.ts";
import type { ApiServerProcess } from "./serverProcess.ts";
import type { BrowserTest } from "./suite.ts";
import { openBoardAs, secondPerson, waitUntil, WORKSPACE } from "./boardPage.ts";

interface Revision {
  authorName: string;
  doc: unknown[];
  images?: string[];
  pins?: { img: number; x: number; y: number; text: string }[];
}
interface Task {
  id: string;
  status: string;
  meta: { images?: string[]; revisions?: Revision[] };
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes: Buffer): number {
  let c = 0xffffffff;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff]! ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type: string, data: Buffer): Buffer {
  const body = Buffer.concat([Buffer.from(type, "ascii"), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}
/** A real PNG of one colour, so the browser draws it at its size. */
function png(width: number, height: number, [r, g, b]: [number, number, number]): Buffer {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const row = Buffer.concat([Buffer.from([0]), Buffer.from(Array.from({ length: width }, () => [r, g, b]).flat())]);
  const pixels = Buffer.concat(Array.from({ length: height }, () => row));
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk("IHDR", header), chunk("IDAT", deflateSync(pixels)), chunk("IEND", Buffer.alloc(0))]);
}

async function taskOnServer(api: ApiServerProcess, token: string, id: string): Promise<Task> {
  const answer = await apiCall(api, token, "GET", `/tasks/${id}`);
  check(answer.status === 200, `the task answered ${answer.status}`);
  return answer.body as Task;
}

/** Opens the card from the board and shows its change requests. */
async function openChangeRequests(page: Page, id: string): Promise<void> {
  await page.locator(`[data-testid="task-card"][data-task-id="${id}"]`).click();
  const detail = page.getByTestId("task-detail");
  await detail.waitFor();
  await detail.getByRole("tab", { name: /^Briefing e ajustes/ }).click();
  await detail.getByRole("tab", { name: /^Ajustes/ }).click();
  await detail.getByTestId("change-requests").waitFor();
}

/** How many pictures inside `scope` are drawn from fetched bytes (task art needs the session). */
async function drawnPictures(page: Page, testId: string): Promise<number> {
  return page.evaluate(
    (id) => [...document.querySelectorAll(`[data-testid="${id}"] img`)].filter((img) => (img as HTMLImageElement).complete && (img as HTMLImageElement).naturalWidth > 0 && (img as HTMLImageElement).src.startsWith("blob:")).length,
    testId,
  );
}

export const detailArtTests: BrowserTest[] = [
  {
    name: "two pictures uploaded on a card, a pin on the second and a change request; another person opening the card sees the art and the request",
    async run({ page, browser, api, uiBase }) {
      const token = await apiSignIn(api, OWNER);
      const created = await apiCall(api, token, "POST", `/workspaces/${WORKSPACE}/tasks`, { title: "Carrossel de inverno", status: "IN_CREATION", meta: { format: "Carrossel" } });
      check(created.status === 200, `creating the card answered ${created.status}`);
      const id = (created.body as Task).id;

      await openBoardAs(page, api, uiBase, OWNER);
      await page.locator(`[data-testid="task-card"][data-task-id="${id}"]`).click();
      const detail = page.getByTestId("task-detail");
      await detail.getByRole("tab", { name: /^Briefing e ajustes/ }).click();
      const feed = detail.getByTestId("art-feed");
      await feed.getByTestId("art-feed-picker").setInputFiles([
        { name: "capa.png", mimeType: "image/png", buffer: png(120, 90, [200, 40, 40]) },
        { name: "pagina-2.png", mimeType: "image/png", buffer: png(120, 90, [40, 40, 200]) },
      ]);
      await waitUntil("both pictures are tiles", async () => (await feed.getByTestId("art-tile").count()) === 2);
      check((await feed.getByText("2 de 10").count()) === 1, "the count does not read 2 de 10");
      await waitUntil("the server stores both pictures", async () => ((await taskOnServer(api, token, id)).meta.images ?? []).filter((a) => a.includes(`/img/task/${id}/`)).length === 2);

      await detail.getByRole("tab", { name: /^Ajustes/ }).click();
      await detail.getByRole("button", { name: "Solicitar alteração" }).click();
      const request = page.getByRole("dialog", { name: "Solicitar alteração" });
      const second = request.getByTestId("pinned-art").nth(1);
      await waitUntil("the second picture is drawn", async () => (await second.locator("img").count()) === 1);
      const box = (await second.boundingBox())!;
      await second.click({ position: { x: box.width * 0.5, y: box.height * 0.25 } });
      await request.getByPlaceholder("Comentário nesta posição da arte...").fill("Logo maior aqui");
      await request.getByTestId("pin-box").getByRole("button", { name: "Comentar" }).click();
      await request.getByRole("button", { name: "Enviar pedido de alteração" }).click();
      await request.waitFor({ state: "detached" });

      const listed = detail.getByTestId("change-request");
      await listed.first().waitFor();
      check((await listed.count()) === 1, "the request is not listed once");
      check((await listed.first().getByTestId("pin-count").textContent())?.includes("1") === true, "the listed request does not count its pin");
      await waitUntil("the request is saved", async () => ((await taskOnServer(api, token, id)).meta.revisions ?? []).length === 1);
      const saved = await taskOnServer(api, token, id);
      const revision = saved.meta.revisions![0]!;
      check(saved.status === "IN_REVISION", `the card is ${saved.status}, not IN_REVISION`);
      check((saved.meta.images ?? []).length === 0, "the carousel was not emptied");
      check(revision.doc.length === 0 && revision.authorName === "Dono", "the request's text or author is wrong");
      check(revision.images?.length === 2 && revision.images.every((a) => a.includes(`/img/task/${id}/r0-`)), `the request's art is not stored: ${JSON.stringify(revision.images)}`);
      const pin = revision.pins?.[0];
      check(revision.pins?.length === 1 && pin!.img === 1 && Math.abs(pin!.x - 0.5) < 0.03 && Math.abs(pin!.y - 0.25) < 0.03, `the pin is not where it was placed: ${JSON.stringify(revision.pins)}`);

      const other = await secondPerson(browser);
      try {
        await openBoardAs(other.page, api, uiBase, MEMBER);
        await openChangeRequests(other.page, id);
        const theirs = other.page.getByTestId("change-request");
        check((await theirs.count()) === 1, "the other person does not see the request");
        await theirs.getByRole("button", { name: "Ver marcação" }).click();
        const viewer = other.page.getByRole("dialog", { name: "Marcação da alteração" });
        await viewer.waitFor();
        await waitUntil("the other person sees both pictures of the request", async () => (await viewer.locator("img").count()) === 2 && (await drawnPictures(other.page, "pinned-art")) === 2);
        const drawnPin = viewer.getByTestId("pinned-art").nth(1).getByTestId("pin");
        check((await drawnPin.getAttribute("title")) === "Logo maior aqui", "the other person does not see the pin on the second picture");
        await other.page.keyboard.press("Escape");
        await viewer.waitFor({ state: "detached" });
        check((await other.page.getByTestId("task-detail").count()) === 1, "Escape on the viewer closed the whole card");
      } finally {
        await other.context.close();
      }
    },
  },
];
