import { randomUUID } from "node:crypto";
import type { ServerContext } from "../context.ts";
import { lockKey } from "../db/locks.ts";
import type { App } from "../http/app.ts";
import { badRequest, forbidden, HttpError } from "../http/errors.ts";
import { routeLimit } from "../http/rateLimits.ts";
import { OK, WorkspaceParams } from "../http/schemas.ts";
import { NAME_MAX, NAME_MIN } from "./names.ts";
import { authorise } from "./permissions.ts";
import { CheckNameQuery, ConfirmBody, CreateWorkspaceBody, LOGO_MAX_CHARS, LogoBody, WorkspaceChangesBody } from "./schemas.ts";
import { presentWorkspace, WorkspaceStore, type WorkspaceChanges } from "./store.ts";

const NAME_MISMATCH = "Digite o nome exato do workspace para confirmar.";
const ONE_PER_ACCOUNT = "Cada conta cria 1 workspace. Para entrar em outros, peça um convite ao dono.";

function nameTaken(existing: string): HttpError {
  return new HttpError(409, `Já existe um workspace chamado "${existing}". Escolha outro nome ou entre por convite.`);
}

/** A workspace name as stored: blanks around removed, inner runs collapsed, 2 to 60 characters. */
function workspaceName(raw: string): string {
  const name = raw.trim().replace(/\s+/g, " ");
  if (name.length < NAME_MIN || name.length > NAME_MAX) {
    throw badRequest(`O nome precisa ter entre ${NAME_MIN} e ${NAME_MAX} caracteres.`);
  }
  return name;
}

/** "" and null clear a setting; a domain is kept in lower case. */
function workspaceChanges(body: WorkspaceChangesBody): WorkspaceChanges {
  const changes: WorkspaceChanges = {};
  if (body.name !== undefined) changes.name = workspaceName(body.name);
  if (body.themePrimaryColor !== undefined) changes.themePrimaryColor = body.themePrimaryColor || null;
  if (body.customDomain !== undefined) changes.customDomain = body.customDomain ? body.customDomain.trim().toLowerCase() : null;
  if (body.whiteLabelEnabled !== undefined) changes.whiteLabelEnabled = body.whiteLabelEnabled;
  if (body.designersSeeOnlyAssignedTasks !== undefined) changes.designersSeeOnlyAssignedTasks = body.designersSeeOnlyAssignedTasks;
  return changes;
}
type WorkspaceChangesBody = import("typebox").Static<typeof WorkspaceChangesBody>;

/** The workspace records themselves: list, name check, create, change, logo, delete, leave. */
export function registerWorkspaceRecordRoutes(app: App, ctx: ServerContext): void {
  const workspaces = new WorkspaceStore(ctx.db);

  app.get("/workspaces", async (request) => workspaces.membershipsOf(request.caller.userId));

  // Names are unique across the product (see nameKey), so the answer may name another account's workspace.
  app.get("/workspaces/check-name", { schema: { querystring: CheckNameQuery }, config: routeLimit(ctx.rateLimits.nameCheck) }, async (request) => {
    const wanted = request.query.name?.trim() ?? "";
    const existing = wanted === "" ? undefined : await workspaces.withSameName(wanted);
    return existing ? { taken: true, name: existing.name } : { taken: false };
  });

  app.post("/workspaces", { schema: { body: CreateWorkspaceBody } }, async (request) => {
    const name = workspaceName(request.body.name);
    const { kind } = request.body;
    const userId = request.caller.userId;
    // Check and insert in one transaction, so two creations cannot both take a name.
    const created = await ctx.db.transaction().execute(async (trx) => {
      await lockKey(trx, ctx.dialect, "workspace-names");
      const store = new WorkspaceStore(trx);
      if (await store.ownsAny(userId)) throw new HttpError(409, ONE_PER_ACCOUNT);
      const existing = await store.withSameName(name);
      if (existing) throw nameTaken(existing.name);
      return store.create({ id: `ws-${randomUUID()}`, name, kind, ownerId: userId }, ctx.now());
    });
    return presentWorkspace(created);
  });

  app.patch("/workspaces/:id", { schema: { params: WorkspaceParams, body: WorkspaceChangesBody } }, async (request) => {
    const { id } = request.params;
    authorise(await workspaces.roleOf(id, request.caller.userId), "edit");
    const changes = workspaceChanges(request.body);
    // This server has no plans, and white-label belongs to the paid plan.
    if (changes.whiteLabelEnabled === true) throw forbidden("White-label é um recurso do plano Pro.");
    await ctx.db.transaction().execute(async (trx) => {
      await lockKey(trx, ctx.dialect, "workspace-names");
      const store = new WorkspaceStore(trx);
      if (changes.name !== undefined) {
        const existing = await store.withSameName(changes.name, id);
        if (existing) throw nameTaken(existing.name);
      }
      if (changes.customDomain) {
        const holder = await store.byCustomDomain(changes.customDomain);
        if (holder && holder.id !== id) throw new HttpError(409, "Este domínio já está em uso por outro workspace.");
      }
      await store.update(id, changes);
    });
    return presentWorkspace((await workspaces.byId(id))!);
  });

  // A logo travels as a data address, larger than the server's usual body limit.
  app.patch(
    "/workspaces/:id/logo",
    { bodyLimit: LOGO_MAX_CHARS + 1024, schema: { params: WorkspaceParams, body: LogoBody } },
    async (request) => {
      const { id } = request.params;
      authorise(await workspaces.roleOf(id, request.caller.userId), "edit");
      await workspaces.setLogo(id, request.body.themeLogoUrl);
      return presentWorkspace((await workspaces.byId(id))!);
    },
  );

  app.delete("/workspaces/:id", { schema: { params: WorkspaceParams, body: ConfirmBody } }, async (request) => {
    const { id } = request.params;
    authorise(await workspaces.roleOf(id, request.caller.userId), "delete");
    // Exact comparison: a different letter case or one extra space is a different name.
    if (request.body.confirm !== (await workspaces.byId(id))!.name) throw badRequest(NAME_MISMATCH);
    await workspaces.delete(id);
    return OK;
  });

  app.post("/workspaces/:id/leave", { schema: { params: WorkspaceParams, body: ConfirmBody } }, async (request) => {
    const { id } = request.params;
    authorise(await workspaces.roleOf(id, request.caller.userId), "leave");
    if (request.body.confirm !== (await workspaces.byId(id))!.name) throw badRequest(NAME_MISMATCH);
    await workspaces.removeMember(id, request.caller.userId);
    return OK;
  });
}
