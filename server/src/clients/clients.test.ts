import { afterEach, beforeEach, expect, it } from "vitest";
import { makeHarness, type Harness } from "../testing/harness.ts";

let h: Harness;
beforeEach(async () => {
  h = await makeHarness();
});
afterEach(async () => {
  await h.close();
});

it("lists the workspace's clients with their Instagram connection, only to members", async () => {
  const { token } = await h.signIn("diego@aurora.test", "Aurora#Design1");
  const list = (await h.call("GET", "/workspaces/ws-aurora/clients", { token })).json() as { name: string; connected: boolean; igUsername: string | null }[];
  expect(list.map((c) => [c.name, c.connected])).toEqual([
    ["Marca Solar", true],
    ["Padaria Sol", false],
  ]);
  const outsider = await h.signIn("rafael@exemplo.test", "Rafael#Novo1");
  expect((await h.call("GET", "/workspaces/ws-aurora/clients", { token: outsider.token })).statusCode).toBe(403);
});

it("answers each client's brand kit from its own fields, leaving out entries a page could not safely use", async () => {
  await h.engine.db
    .updateTable("clients")
    .set({
      brand_logos: JSON.stringify(["https://cdn.test/logo.png", "javascript:alert(1)", "data:text/html,<script>x</script>", 3]),
      brand_fonts: JSON.stringify(["https://cdn.test/Solar.woff2", "file:///etc/passwd", "data:font/woff2;base64,AAAA"]),
      brand_colors: JSON.stringify(["#0a84ff", "red", "#12345", "#abc"]),
      brand_patterns: "not json",
    })
    .where("id", "=", "client-marca-solar")
    .execute();
  const { token } = await h.signIn("diego@aurora.test", "Aurora#Design1");
  const list = (await h.call("GET", "/workspaces/ws-aurora/clients", { token })).json() as Record<string, unknown>[];
  const solar = list.find((c) => c.name === "Marca Solar")!;
  expect(solar).toMatchObject({
    brandLogos: ["https://cdn.test/logo.png"],
    brandFonts: ["https://cdn.test/Solar.woff2", "data:font/woff2;base64,AAAA"],
    brandColors: ["#0a84ff", "#abc"],
    brandPatterns: [],
  });
  const sol = list.find((c) => c.name === "Padaria Sol")!;
  expect((sol.brandColors as string[]).length).toBeGreaterThan(0);
  expect(sol.brandLogos).toEqual([expect.stringMatching(/^data:image\/svg\+xml,/)]);
});
