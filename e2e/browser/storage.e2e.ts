// Stored files in a real browser against the embedded object store: an upload
// straight to the bucket, the viewer's presigned GET, selection and the trash.
import { statSync } from "node:fs";
import { resolve } from "node:path";
import type { Page } from "playwright-core";
import { build, type Rolldown } from "vite";
import { apiCall, apiSignIn, check, OWNER } from "./accounts.ts";
import type { ApiServerProcess } from "./serverProcess.ts";
import type { BrowserTest } from "./suite.ts";
import { openAs, WORKSPACE } from "./boardPage.ts";
const repo = resolve(import.meta.dirname, "..", "..");

let uploadBundle: string | undefined;

/**
 * The web UI's own upload module (`ui/core/storage/upload.ts`) built for the
 * page as a script exposing `talvoraStorage.uploadFile`: no screen uploads
 * yet, and this keeps the test on the code every screen will call.
 */
async function uploadModule(apiBase: string): Promise<string> {
  if (uploadBundle) return uploadBundle;
  process.env.PUBLIC_API_URL = apiBase;
  const output = (await build({
    configFile: false,
    root: repo,
    envDir: repo,
    envPrefix: ["PUBLIC_"],
    logLevel: "warn",
    build: {
      write: false,
      minify: false,
      lib: { entry: resolve(repo, "ui/core/storage/upload.ts"), formats: ["iife"], name: "talvoraStorage", fileName: () => "upload.js" },
    },
  })) as Rolldown.RolldownOutput | Rolldown.RolldownOutput[];
  const chunk = [output].flat()[0]!.output.find((item) => item.type === "chunk");
  if (!chunk || chunk.type !== "chunk") throw new Error("the upload module did not build");
  uploadBundle = chunk.code;
  return uploadBundle;
}

async function openStorage(page: Page, api: ApiServerProcess, uiBase: string): Promise<void> {
  await openAs(page, api, uiBase, OWNER, "/storage");
  await page.getByRole("heading", { name: "Armazenamento", exact: true }).waitFor();
  await page.getByText("Manual da marca Aurora.pdf").waitFor();
}

/** "12.34 MB" as the storage page writes sizes under 1 GB. */
const mbText = (bytes: number) => `${Math.round((bytes / 1024 ** 2) * 100) / 100} MB`;

export const storageTests: BrowserTest[] = [
  {
    name: "files uploaded from the page reach the bucket, show in the list, open in the viewer, and go to the trash and back",
    async run({ page, context, api, uiBase }) {
      await openStorage(page, api, uiBase);

      // Preflights are visible only to the browser's network log.
      const cdp = await context.newCDPSession(page);
      const preflights: string[] = [];
      cdp.on("Network.requestWillBeSent", (event: { request: { method: string; url: string }; type?: string }) => {
        if (event.request.method === "OPTIONS" || event.type === "Preflight") preflights.push(event.request.url);
      });
      await cdp.send("Network.enable");

      await page.addScriptTag({ content: await uploadModule(api.baseUrl) });
      const uploaded = await page.evaluate(async (workspace) => {
        // A noisy image, so its PNG is large enough to show a size, and a plain document.
        const canvas = document.createElement("canvas");
        canvas.width = 500;
        canvas.height = 400;
        const g = canvas.getContext("2d")!;
        const pixels = g.createImageData(500, 400);
        for (let i = 0; i < pixels.data.length; i++) pixels.data[i] = i % 4 === 3 ? 255 : (i * 7919) % 251;
        g.putImageData(pixels, 0, 0);
        const png = await new Promise<Blob>((done) => canvas.toBlob((blob) => done(blob!), "image/png"));
        const files = [new File([png], "capa-campanha.png", { type: "image/png" }), new File([new Uint8Array(1536 * 1024).fill(65)], "roteiro.txt", { type: "text/plain" })];
        const api = (window as unknown as { talvoraStorage: { uploadFile(ws: string, file: File): Promise<{ key: string; publicUrl: string }> } }).talvoraStorage;
        const results = [];
        for (const file of files) results.push({ name: file.name, size: file.size, ...(await api.uploadFile(workspace, file)) });
        return results;
      }, WORKSPACE);
      check(uploaded.length === 2, `uploaded ${JSON.stringify(uploaded)}`);
      check(preflights.some((url) => url.startsWith("http://127.0.0.1:") && url.includes("capa-campanha.png")), `no preflight to the bucket was seen: ${preflights.join(", ")}`);

      // The bytes are in the bucket: read back through a presigned GET.
      const token = await apiSignIn(api, OWNER);
      for (const file of uploaded) {
        check(file.key.startsWith(`ws/${WORKSPACE}/`) && file.key.endsWith(file.name), `key ${file.key}`);
        const get = await apiCall(api, token, "POST", `/workspaces/${WORKSPACE}/storage/presign-get`, { key: file.key });
        const bytes = await (await fetch((get.body as { url: string }).url)).arrayBuffer();
        check(bytes.byteLength === file.size, `${file.name}: ${bytes.byteLength} bytes in the bucket, ${file.size} sent`);
      }

      await page.reload();
      for (const file of uploaded) {
        const row = page.locator("tr", { hasText: file.name });
        await row.getByText(mbText(file.size), { exact: true }).waitFor();
      }

      // "Visualizar" shows the image through a presigned GET from the bucket.
      await page.locator("tr", { hasText: "capa-campanha.png" }).getByRole("button", { name: "Visualizar" }).click();
      const image = page.getByRole("dialog").getByRole("img", { name: "capa-campanha.png" });
      await image.waitFor();
      await page.waitForFunction((el) => el instanceof HTMLImageElement && el.complete && el.naturalWidth === 500, await image.elementHandle());
      const src = (await image.getAttribute("src")) ?? "";
      check(src.startsWith("http://127.0.0.1:") && src.includes("X-Amz-Signature="), `the viewer shows ${src}`);
      // "Baixar" saves the bytes under the asset's name (a cross-origin link alone would not).
      const [download] = await Promise.all([page.waitForEvent("download"), page.getByRole("dialog").getByRole("link", { name: "Baixar" }).click()]);
      check(download.suggestedFilename() === "capa-campanha.png", `saved as ${download.suggestedFilename()}`);
      const saved = await download.path();
      check(statSync(saved).size === uploaded[0]!.size, `saved ${statSync(saved).size} bytes`);
      await page.getByRole("dialog").getByRole("button", { name: "Fechar" }).last().click();

      // "Selecionar todos" takes the two uploads and never the protected manual.
      await page.getByLabel("Selecionar todos").check();
      const manual = page.getByRole("checkbox", { name: "Manual da marca Aurora.pdf" });
      check(!(await manual.isChecked()) && (await manual.isDisabled()), "the protected asset can be selected");
      const move = page.getByRole("button", { name: "Mover para lixeira (2)" });
      await move.click();
      await page.getByText("2 ativos movidos para a lixeira").waitFor();

      await page.getByRole("tab", { name: "Lixeira (2)" }).click();
      await page.getByText("2 ativos na lixeira").waitFor();
      for (const file of uploaded) {
        await page.locator("tr", { hasText: file.name }).getByRole("button", { name: "Restaurar" }).click();
        await page.getByText("Ativo restaurado").first().waitFor();
        await page.locator("tr", { hasText: file.name }).waitFor({ state: "detached" });
      }
      await page.getByText("A lixeira está vazia.").waitFor();
      await page.getByRole("tab", { name: "Ativos (3)" }).click();
      for (const file of uploaded) await page.locator("tr", { hasText: file.name }).waitFor();
    },
  },
  {
    name: "buying a plan goes through the local payment page and comes back with the plan active",
    async run({ page, api, uiBase }) {
      await openStorage(page, api, uiBase);
      await page.locator("[data-plan-gb='50']").getByRole("button", { name: "Contratar" }).click();
      await page.getByRole("dialog", { name: "Contratar armazenamento mensal" }).getByRole("button", { name: "Confirmar assinatura" }).click();
      await page.waitForURL((url) => url.pathname.startsWith("/storage/checkout/") && url.origin === api.baseUrl);
      await page.getByText("nenhum provedor de pagamento é contatado").waitFor();
      await page.getByRole("button", { name: "Confirmar" }).click();
      await page.waitForURL(`${uiBase}/storage`);
      await page.getByText("Assinatura ativa").waitFor();
      await page.locator("[data-plan-gb='50']").getByRole("button", { name: "Contratado" }).waitFor();
      await page.getByText("de 55 GB").waitFor();
    },
  },
];
