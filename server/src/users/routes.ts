import type { ServerContext } from "../context.ts";
import type { App } from "../http/app.ts";
import { unauthorized } from "../http/errors.ts";
import { ProfileChangesBody } from "./schemas.ts";
import { presentUser, UserStore, type ProfileChanges } from "./store.ts";

/** Blank optional texts clear the field (texts arrive cleaned by validation: see http/text.ts). */
function profileChanges(body: ProfileChangesBody): ProfileChanges {
  const changes: ProfileChanges = {};
  const blankIsNull = (value: string | null | undefined) => (value === "" || value === null ? null : value);
  if (body.name !== undefined) changes.name = body.name;
  if (body.avatarUrl !== undefined) changes.avatarUrl = blankIsNull(body.avatarUrl);
  if (body.bio !== undefined) changes.bio = blankIsNull(body.bio);
  if (body.portfolioUrl !== undefined) changes.portfolioUrl = blankIsNull(body.portfolioUrl);
  if (body.cursorColor !== undefined) changes.cursorColor = blankIsNull(body.cursorColor);
  if (body.areas !== undefined) changes.areas = body.areas;
  return changes;
}

export function routes(app: App, ctx: ServerContext): void {
  const users = new UserStore(ctx.db);

  app.get("/auth/me", async (request) => {
    const user = await users.byId(request.caller.userId);
    if (!user) throw unauthorized();
    return presentUser(user);
  });

  app.patch("/auth/me", { schema: { body: ProfileChangesBody } }, async (request) => {
    await users.updateProfile(request.caller.userId, profileChanges(request.body));
    const user = await users.byId(request.caller.userId);
    if (!user) throw unauthorized();
    return presentUser(user);
  });
}
