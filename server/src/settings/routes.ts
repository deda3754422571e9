import type { ServerContext } from "../context.ts";
import type { App } from "../http/app.ts";

/** Paths under /public/ answer without a credential (see PUBLIC_PREFIXES). */
export function routes(app: App, ctx: ServerContext): void {
  app.get("/public/signup-mode", async () => {
    const row = await ctx.db.selectFrom("settings").select("value").where("key", "=", "signup_gated").executeTakeFirst();
    return { gated: row?.value === "1" };
  });
}
