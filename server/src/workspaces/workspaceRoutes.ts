import type { FastifyInstance } from "fastify";
import { randomUUID } from "node:crypto";
import type { ServerContext } from "../context.ts";
import { authenticate } from "../http/authenticate.ts";
import { badRequest, forbidden, HttpError } from "../http/errors.ts";
import { authorise } from "./permissions.ts";
import { LOGO_MAX_CHARS, parseChanges, parseConfirm, parseCreate, parseLogo } from "./requests.ts";
import { presentWorkspace, WorkspaceStore } from "./workspaces.ts";

const NAME_MISMATCH = "Digite o nome exato do workspace para confirmar.";
const ONE_PER_ACCOUNT = "Cada conta cria 1 workspace. Para entrar em outros, peça um convite ao dono.";

function nameTaken(existing: string): HttpError {
  return new HttpError(409, `Já existe um workspace chamado "${existing}". Escolha outro nome ou entre por convite.`);
}

/** The workspace records themselves: list, name check, create, change, logo, delete, leave. */
export function registerWorkspaceRecordRoutes(app: FastifyInstance, ctx: ServerContext, workspaces: WorkspaceStore): void {
  app.get("/workspaces", async (request) => {
    const caller = authenticate(ctx, request);
    return workspaces.membershipsOf(caller.userId);
  });

  // Names are unique across the product (see nameKey), so the answer may name another account's workspace.
  app.get("/workspaces/check-name", async (request) => {
    authenticate(ctx, request);
    const { name } = request.query as { name?: unknown };
    const wanted = typeof name === "string" ? name.trim() : "";
    const existing = wanted === "" ? undefined : workspaces.withSameName(wanted);
    return existing ? { taken: true, name: existing.name } : { taken: false };
  });

  app.post("/workspaces", async (request) => {
    const caller = authenticate(ctx, request);
    const { name, kind } = parseCreate(request.body);
    // Check and insert in one transaction, so two creations cannot both take a name.
    const created = ctx.db.transaction(() => {
      if (workspaces.ownsAny(caller.userId)) throw new HttpError(409, ONE_PER_ACCOUNT);
      const existing = workspaces.withSameName(name);
      if (existing) throw nameTaken(existing.name);
      return workspaces.create({ id: `ws-${randomUUID()}`, name, kind, ownerId: caller.userId }, ctx.now());
    })();
    return presentWorkspace(created);
  });

  app.patch("/workspaces/:id", async (request) => {
    const caller = authenticate(ctx, request);
    const { id } = request.params as { id: string };
    authorise(workspaces.roleOf(id, caller.userId), "edit");
    const changes = parseChanges(request.body);
    // This server has no plans, and white-label belongs to the paid plan.
    if (changes.whiteLabelEnabled === true) throw forbidden("White-label é um recurso do plano Pro.");
    ctx.db.transaction(() => {
      if (changes.name !== undefined) {
        const existing = workspaces.withSameName(changes.name, id);
        if (existing) throw nameTaken(existing.name);
      }
      workspaces.update(id, changes);
    })();
    return presentWorkspace(workspaces.byId(id)!);
  });

  // A logo travels as a data address, larger than the server's usual body limit.
  app.patch("/workspaces/:id/logo", { bodyLimit: LOGO_MAX_CHARS + 1024 }, async (request) => {
    const caller = authenticate(ctx, request);
    const { id } = request.params as { id: string };
    authorise(workspaces.roleOf(id, caller.userId), "edit");
    workspaces.setLogo(id, parseLogo(request.body));
    return presentWorkspace(workspaces.byId(id)!);
  });

  app.delete("/workspaces/:id", async (request) => {
    const caller = authenticate(ctx, request);
    const { id } = request.params as { id: string };
    authorise(workspaces.roleOf(id, caller.userId), "delete");
    const confirm = parseConfirm(request.body);
    // Exact comparison: a different letter case or one extra space is a different name.
    if (confirm !== workspaces.byId(id)!.name) throw badRequest(NAME_MISMATCH);
    workspaces.delete(id);
    return { ok: true };
  });

  app.post("/workspaces/:id/leave", async (request) => {
    const caller = authenticate(ctx, request);
    const { id } = request.params as { id: string };
    authorise(workspaces.roleOf(id, caller.userId), "leave");
    const confirm = parseConfirm(request.body);
    if (confirm !== workspaces.byId(id)!.name) throw badRequest(NAME_MISMATCH);
    workspaces.removeMember(id, caller.userId);
    return { ok: true };
  });
}
