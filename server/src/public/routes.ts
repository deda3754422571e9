import type { FastifyInstance } from "fastify";
import type { ServerContext } from "../context.ts";

/** Paths under /public/ answer without a credential. */
export function registerPublicRoutes(app: FastifyInstance, ctx: ServerContext): void {
  const readSetting = ctx.db.prepare("SELECT value FROM settings WHERE key = ?");

  app.get("/public/signup-mode", async () => {
    const row = readSetting.get("signup_gated") as { value: string } | undefined;
    return { gated: row?.value === "1" };
  });
}
