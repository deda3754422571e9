import { afterEach, describe, expect, it } from "vitest";
import { FAMILIES } from "../families.ts";
import { makeHarness, type Harness } from "../testing/harness.ts";
import type { Family } from "./app.ts";

let h: Harness | undefined;
afterEach(async () => {
  await h?.close();
});

// A route that writes a row a unique index already holds, as a request losing a race would.
const racer: Family = {
  name: "racer",
  migrations: [],
  routes(app, ctx) {
    app.post("/racer", async () => {
      await ctx.db.insertInto("settings").values({ key: "signup_gated", value: "0" }).execute();
      return { ok: true };
    });
  },
};

describe("database refusals", () => {
  it("answer a unique-index conflict with 409 and a message, not a server error", async () => {
    h = await makeHarness({ families: [...FAMILIES, racer] });
    const { token } = await h.signIn("diego@aurora.test", "Aurora#Design1");
    const response = await h.call("POST", "/racer", { token, body: {} });
    expect(response.statusCode).toBe(409);
    expect(response.json()).toEqual({ message: "Outra alteração chegou antes. Recarregue e tente novamente." });
  });
});
