import type { Page } from "playwright-core";
import type { BrowserTest } from "./suite.ts";
import { check, OWNER } from "./accounts.ts";
import { enterAurora } from "./capacity.e2e.ts";

// The client's planned posts, answered in place of the workspace's task list so the grid is known exactly.
const TASKS = [
  { id: "feed-t1", title: "Lançamento verão", status: "APPROVED", createdAt: "2026-01-01T12:00:00.000Z", meta: { clients: ["Marca Solar"], date: "2026-02-10", format: "Feed", pinned: true } },
  { id: "feed-t2", title: "Promo janeiro", status: "IN_APPROVAL", createdAt: "2026-01-01T12:00:00.000Z", meta: { clients: ["Marca Solar"], date: "2026-01-10", format: "Carrossel" } },
  // Already on Instagram as "ig-media-2": shown once, as the media item.
  { id: "feed-t3", title: "Bastidores", status: "POSTED", createdAt: "2026-01-01T12:00:00.000Z", meta: { clients: ["Marca Solar"], date: "2026-01-08", igMediaId: "ig-media-2", format: "Reels" } },
  { id: "feed-t4", title: "Só story", status: "IN_CREATION", createdAt: "2026-01-01T12:00:00.000Z", meta: { clients: ["Marca Solar"], date: "2026-01-20", format: "Story" } },
];

async function openMarcaSolar(page: Page, uiBase: string, report: "recorded" | "empty" | "failed"): Promise<void> {
  await page.route("**/workspaces/ws-aurora/tasks", (route) => route.fulfill({ json: TASKS }));
  // The Instagram feature is on for this user, as for a client with Premium.
  await page.route("**/auth/me", async (route) => {
    if (route.request().method() !== "GET") return route.continue();
    const response = await route.fetch();
    const user = (await response.json()) as { features?: Record<string, unknown> };
    await route.fulfill({ response, json: { ...user, features: { ...user.features, instagram: true } } });
  });
  if (report === "empty") await page.route("**/instagram/report*", (route) => route.fulfill({ status: 200, contentType: "application/json", body: "null" }));
  if (report === "failed") await page.route("**/instagram/report*", (route) => route.fulfill({ status: 500, json: { message: "Erro interno do servidor." } }));
  await page.goto(`${uiBase}/feed`);
  await page.getByRole("button", { name: /Marca Solar/ }).click();
  await page.getByTestId("client-feed").waitFor();
}

async function gridOrder(page: Page): Promise<string[]> {
  const grid = page.getByTestId("feed-grid");
  await grid.waitFor();
  return grid.locator("[data-post-id], [data-media-id]").evaluateAll((tiles) => tiles.map((tile) => tile.getAttribute("data-post-id") ?? tile.getAttribute("data-media-id") ?? ""));
}

async function enter(page: Page, api: Parameters<typeof enterAurora>[1], uiBase: string): Promise<void> {
  await enterAurora(page, api, uiBase, OWNER);
}

export const feedTests: BrowserTest[] = [
  {
    name: "the feed merges a client's planned posts with its Instagram media in grid order, and a share link is created and revoked",
    async run({ page, api, uiBase }) {
      await enter(page, api, uiBase);
      await openMarcaSolar(page, uiBase, "recorded");
      await page.getByTestId("profile-handle").getByText("marcasolar").waitFor();
      await page.getByText("12.480").waitFor();
      const order = await gridOrder(page);
      check(
        JSON.stringify(order) === JSON.stringify(["feed-t1", "ig-media-3", "feed-t2", "ig-media-2", "ig-media-1"]),
        `grid order: ${JSON.stringify(order)}`,
      );
      await page.getByTestId("grid-post").filter({ hasText: "Fixado" }).first().waitFor();
      await page.getByTestId("story").filter({ hasText: "Só story" }).waitFor();

      // Share link: made by the server, opened on the public web address, then switched off.
      await page.getByRole("button", { name: "Compartilhar link público" }).click();
      await page.getByRole("dialog", { name: "Compartilhar feed" }).waitFor();
      await page.getByRole("button", { name: "Gerar link" }).click();
      const link = await page.getByTestId("share-link").inputValue();
      check(link.startsWith(`${uiBase}/share/feed/`), `the link is ${link}`);
      const token = decodeURIComponent(link.slice(`${uiBase}/share/feed/`.length));
      const before = (await (await fetch(`${api.baseUrl}/public/feed-share/${encodeURIComponent(token)}`)).json()) as { valid: boolean };
      check(before.valid, "the new link does not work");
      await page.getByRole("button", { name: "Fechar", exact: true }).last().click();

      await page.getByRole("button", { name: "Compartilhar link público" }).click();
      page.once("dialog", (dialog) => void dialog.accept());
      await page.getByRole("button", { name: "Desativar link atual" }).click();
      await page.getByRole("dialog", { name: "Compartilhar feed" }).waitFor({ state: "detached" });
      const after = (await (await fetch(`${api.baseUrl}/public/feed-share/${encodeURIComponent(token)}`)).json()) as { valid: boolean };
      check(!after.valid, "the disabled link still works");
    },
  },
  ...(["empty", "failed"] as const).map(
    (report): BrowserTest => ({
      name: `with ${report === "empty" ? "an empty" : "a failed"} Instagram report the feed shows the client's planned posts`,
      async run({ page, api, uiBase }) {
        await enter(page, api, uiBase);
        await openMarcaSolar(page, uiBase, report);
        await page.getByTestId("profile-handle").getByText("marcasolar").waitFor();
        const order = await gridOrder(page);
        // Without a report nothing is hidden as archived or as already published.
        check(JSON.stringify(order) === JSON.stringify(["feed-t1", "feed-t2", "feed-t3"]), `grid order: ${JSON.stringify(order)}`);
        check((await page.getByText("seguidores").count()) === 0, "counters shown without a report");
        await page.getByTestId("grid-post").filter({ hasText: "Promo janeiro" }).click();
        await page.getByTestId("post-caption").getByText(/Promo janeiro/).waitFor();
        await page.keyboard.press("Escape");
        await page.getByTestId("post-detail").waitFor({ state: "detached" });
        await page.getByTestId("client-feed").waitFor();
      },
    }),
  ),
];
