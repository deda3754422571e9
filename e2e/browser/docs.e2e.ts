// Docs in a real browser: pages are created from the tree, written in the block editor, kept across
// a reload, linked as subpages, cleaned of unsafe links, and shared with live pointers.
import type { Page } from "playwright-core";
import { apiCall, check, DESIGNER, OWNER } from "./accounts.ts";
import type { ApiServerProcess } from "./serverProcess.ts";
import type { BrowserTest } from "./suite.ts";
import { openAs, secondPerson, waitUntil } from "./boardPage.ts";

interface StoredPage {
  id: string;
  parentId: string | null;
  title: string;
  canonicalContent: { type: string; data: { rich_text?: { plain_text: string; href: string | null }[] } }[];
}

async function pagesOf(api: ApiServerProcess, token: string): Promise<StoredPage[]> {
  const answer = await apiCall(api, token, "GET", "/workspaces/ws-aurora/wiki");
  check(answer.status === 200, `listing pages answered ${answer.status}`);
  return answer.body as StoredPage[];
}

/** Creates a page with "+ Nova" and waits for it to open; gives its id. */
async function newPage(page: Page): Promise<string> {
  const before = new URL(page.url()).searchParams.get("page");
  await page.getByTestId("docs-tree").getByRole("button", { name: "+ Nova" }).click();
  await page.waitForURL((url) => url.searchParams.get("page") !== null && url.searchParams.get("page") !== before);
  const id = new URL(page.url()).searchParams.get("page")!;
  await page.locator(`[data-testid="docs-page"][data-page-id="${id}"] .bn-editor`).waitFor();
  return id;
}

function editorOf(page: Page) {
  return page.locator('[data-testid="docs-editor"] .bn-editor');
}

export const docsTests: BrowserTest[] = [
  {
    name: "a new page takes a heading and a list, saves them, and shows them again after a reload",
    async run({ page, api, uiBase }) {
      const token = await openAs(page, api, uiBase, OWNER, "/docs");
      await page.getByText("Comece sua base de conhecimento").waitFor();
      const id = await newPage(page);
      check((await page.getByLabel("Título da página").inputValue()) === "Nova página", "the new page is not titled Nova página");

      await editorOf(page).click();
      await page.keyboard.type("# Plano de conteúdo");
      await page.keyboard.press("Enter");
      await page.keyboard.type("- Roteiro");
      await page.keyboard.press("Enter");
      await page.keyboard.type("Gravação");
      await page.getByTestId("save-status").getByText("Salvo").waitFor();

      const stored = (await pagesOf(api, token)).find((p) => p.id === id);
      const types = stored?.canonicalContent.map((b) => b.type).join(",");
      check(types?.startsWith("heading_1,bulleted_list_item,bulleted_list_item") === true, `stored blocks: ${types}`);

      await page.reload();
      // A page with a stored document opens in the faithful view; "Editar" gives the editor on the same content.
      const view = page.locator(`[data-testid="docs-page"][data-page-id="${id}"]`);
      await view.locator('[data-block-type="heading_1"]').getByText("Plano de conteúdo").waitFor();
      check((await view.locator('[data-block-type="bulleted_list_item"]').count()) === 2, "the faithful view lacks the list");
      await page.getByRole("button", { name: "Editar", exact: true }).click();
      const editor = editorOf(page);
      await editor.locator('[data-content-type="heading"]').getByText("Plano de conteúdo").waitFor();
      const items = await editor.locator('[data-content-type="bulletListItem"]').allTextContents();
      check(items.join("|") === "Roteiro|Gravação", `list after reload: ${items.join("|")}`);
      await page.getByTestId("docs-counts").getByText("5 palavras · 32 caracteres").waitFor();
    },
  },
  {
    name: "the slash item Página creates a subpage that appears in the tree and opens from its link",
    async run({ page, api, uiBase }) {
      const token = await openAs(page, api, uiBase, OWNER, "/docs");
      const parentId = await newPage(page);
      await editorOf(page).click();
      await page.keyboard.type("/subpágina");
      await page.getByRole("option", { name: /Página/ }).first().click();

      const link = page.locator('[data-testid="docs-editor"] [data-page-link]');
      await link.waitFor();
      const childId = await link.getAttribute("data-page-link");
      check(childId !== null && childId !== parentId, `the link points at ${childId}`);
      const child = (await pagesOf(api, token)).find((p) => p.id === childId);
      check(child?.parentId === parentId && child.title === "Nova página", `the created page is ${JSON.stringify(child)}`);
      await page.getByTestId("docs-tree").locator(`[data-page-id="${childId}"]`).waitFor();

      await link.click();
      await page.waitForURL((url) => url.searchParams.get("page") === childId);
      await page.locator(`[data-testid="docs-page"][data-page-id="${childId}"]`).waitFor();
    },
  },
  {
    name: "a pasted javascript: link keeps its text but not the link, in the editor and in what is stored",
    async run({ page, api, uiBase }) {
      const token = await openAs(page, api, uiBase, OWNER, "/docs");
      const id = await newPage(page);
      await editorOf(page).click();
      await page.evaluate(() => {
        const data = new DataTransfer();
        data.setData("text/html", '<p>Veja <a href="javascript:alert(document.domain)">clique aqui</a> e <a href="https://exemplo.test/ok">este</a></p>');
        data.setData("text/plain", "Veja clique aqui e este");
        document.querySelector(".bn-editor [contenteditable=true], .bn-editor[contenteditable=true]")!.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
      });
      const editor = editorOf(page);
      await editor.getByText("clique aqui").waitFor();
      check((await editor.locator('a[href^="javascript"]').count()) === 0, "a javascript: link is in the editor");
      check((await editor.locator('a[href="https://exemplo.test/ok"]').count()) === 1, "the safe link was not kept");
      // Leaves the text, so the editor's link popup closes.
      await page.getByLabel("Título da página").click();
      await page.getByTestId("save-status").getByText("Salvo").waitFor();
      const stored = (await pagesOf(api, token)).find((p) => p.id === id)!;
      const hrefs = stored.canonicalContent.flatMap((b) => b.data.rich_text ?? []).map((s) => s.href).filter(Boolean);
      check(JSON.stringify(hrefs) === JSON.stringify(["https://exemplo.test/ok"]), `stored links: ${JSON.stringify(hrefs)}`);
    },
  },
  {
    name: "two people on one page see each other's pointer and each other as viewers in the tree",
    async run({ page, browser, api, uiBase }) {
      const other = await secondPerson(browser);
      try {
        const token = await openAs(page, api, uiBase, OWNER, "/docs");
        const created = await apiCall(api, token, "POST", "/workspaces/ws-aurora/wiki", { title: "Pauta da semana", parentId: null });
        const pageId = (created.body as { id: string }).id;
        await page.goto(`${uiBase}/docs?page=${pageId}`);
        await page.locator(`[data-testid="docs-page"][data-page-id="${pageId}"]`).waitFor();

        const designer = other.page;
        await openAs(designer, api, uiBase, DESIGNER, `/docs?page=${pageId}`);
        const area = designer.locator(`[data-testid="docs-page"][data-page-id="${pageId}"]`);
        await area.waitFor();

        const badge = page.getByTestId("docs-tree").locator(`[data-page-id="${pageId}"]`).getByTestId("page-viewers");
        await waitUntil("the tree shows two viewers", async () => (await badge.count()) === 1 && (await badge.textContent())?.startsWith("2") === true);
        const title = await badge.getAttribute("title");
        check(title !== null && title.includes(DESIGNER.name) && title.endsWith("estão vendo"), `the badge reads ${title}`);

        const box = (await area.boundingBox())!;
        await designer.mouse.move(box.x + 120, box.y + 160, { steps: 5 });
        const pointer = page.locator('[data-testid="live-cursor"][data-user-id="user-diego"]');
        await pointer.waitFor();
        await waitUntil("the pointer sits where the designer put it", async () => {
          const transform = await pointer.evaluate((e) => (e as HTMLElement).style.transform);
          const match = /translate\(([-\d.]+)px, ([-\d.]+)px\)/.exec(transform);
          return match !== null && Math.abs(Number(match[1]) - 120) <= 1 && Math.abs(Number(match[2]) - 160) <= 1;
        });
      } finally {
        await other.context.close();
      }
    },
  },
];
