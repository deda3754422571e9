import type { FastifyRequest } from "fastify";
import type { ServerContext } from "../context.ts";
import type { App } from "../http/app.ts";
import { notFound } from "../http/errors.ts";
import { WorkspaceParams } from "../http/schemas.ts";
import { roleOf } from "../workspaces/store.ts";
import { artOf, MAX_ART_BYTES, type TaskMeta } from "./meta.ts";
import { authorise } from "./permissions.ts";
import { CommentBody, CreateTaskBody, PictureParams, RestoreBody, StatusBody, TaskParams, UpdateTaskBody, VersionParams } from "./schemas.ts";
import { TaskService } from "./service.ts";
import { parseMeta, parsePictures } from "./store.ts";

/** Task writes carry art as data: addresses (10 MB a picture, base64 a third larger): room for a few at once. */
export const TASK_BODY_LIMIT = 6 * Math.ceil((MAX_ART_BYTES * 4) / 3) + 1024 * 1024;

/** The server's own origin as the caller reached it: stored art is served from here, not from the web UI's origin. */
function originOf(request: FastifyRequest): string {
  return `${request.protocol}://${request.host}`;
}

// Every route here is guarded: request.caller is the signed-in user (see http/guard.ts).
export function routes(app: App, ctx: ServerContext): void {
  const service = new TaskService(ctx);
  const { tasks } = service;

  app.get("/workspaces/:id/tasks", { schema: { params: WorkspaceParams } }, async (request) => {
    const { id } = request.params;
    const role = authorise(await roleOf(ctx.db, id, request.caller.userId), "read");
    return service.list(id, { userId: request.caller.userId, role }, originOf(request));
  });

  app.post("/workspaces/:id/tasks", { bodyLimit: TASK_BODY_LIMIT, schema: { params: WorkspaceParams, body: CreateTaskBody } }, async (request) => {
    const { id } = request.params;
    authorise(await roleOf(ctx.db, id, request.caller.userId), "create");
    const body = request.body;
    return service.create(id, request.caller.userId, { ...body, meta: body.meta as TaskMeta | undefined }, originOf(request));
  });

  app.get("/tasks/:id", { schema: { params: TaskParams } }, async (request) => {
    const { row } = await service.guard(request.params.id, request.caller.userId, "read");
    return service.presentOne(row, originOf(request));
  });

  app.patch("/tasks/:id", { bodyLimit: TASK_BODY_LIMIT, schema: { params: TaskParams, body: UpdateTaskBody } }, async (request) => {
    const body = request.body;
    return service.update(request.params.id, request.caller.userId, { ...body, meta: body.meta as TaskMeta | undefined }, originOf(request));
  });

  app.patch("/tasks/:id/status", { schema: { params: TaskParams, body: StatusBody } }, async (request) => {
    const { row } = await service.guard(request.params.id, request.caller.userId, "move");
    return service.save(row, request.caller.userId, { status: request.body.status }, originOf(request));
  });

  app.delete("/tasks/:id", { schema: { params: TaskParams } }, async (request) => {
    const { row } = await service.guard(request.params.id, request.caller.userId, "delete");
    await service.remove(row);
    return { ok: true };
  });

  // ---- Art ----

  app.get("/tasks/:id/art", { schema: { params: TaskParams } }, async (request) => {
    const { row } = await service.guard(request.params.id, request.caller.userId, "read");
    const pictures = (await tasks.picturesOf([row.id])).get(row.id) ?? [];
    return artOf(row.id, parseMeta(row.meta_json), pictures, originOf(request));
  });

  // Not public: the picture answers only to a session of the task's workspace.
  app.get("/img/task/:id/:slot", { schema: { params: PictureParams } }, async (request, reply) => {
    const { row } = await service.guard(request.params.id, request.caller.userId, "read");
    const picture = await tasks.picture(row.id, request.params.slot);
    const bytes = picture ? await service.pictures.get(picture.object_key) : undefined;
    if (!picture || !bytes) throw notFound("Imagem não encontrada.");
    return reply
      .header("content-type", picture.mime)
      .header("cache-control", "private, max-age=31536000, immutable")
      .header("x-content-type-options", "nosniff")
      .send(Buffer.from(bytes));
  });

  // ---- Comments ----

  app.get("/tasks/:id/comments", { schema: { params: TaskParams } }, async (request) => {
    const { row } = await service.guard(request.params.id, request.caller.userId, "read");
    return tasks.comments(row.id);
  });

  app.post("/tasks/:id/comments", { schema: { params: TaskParams, body: CommentBody } }, async (request) => {
    const actorId = request.caller.userId;
    const { row } = await service.guard(request.params.id, actorId, "comment");
    const members = await tasks.members(row.workspace_id);
    // Mentions of people outside the workspace are dropped: nobody outside hears of its work.
    const mentions = [...new Set(request.body.mentions ?? [])].filter((id) => members.has(id));
    const id = await tasks.addComment(row.id, actorId, request.body.body, mentions, ctx.now());
    const recipientIds = mentions.filter((member) => member !== actorId);
    ctx.events.emit({ type: "task.mentioned", workspaceId: row.workspace_id, taskId: row.id, taskTitle: row.title, actorId, recipientIds });
    return (await tasks.comments(row.id)).find((comment) => comment.id === id);
  });

  // ---- Versions ----

  app.get("/tasks/:id/versions", { schema: { params: TaskParams } }, async (request) => {
    const { row } = await service.guard(request.params.id, request.caller.userId, "read");
    return tasks.versions(row.id);
  });

  app.post("/tasks/:id/versions/:versionId/restore", { schema: { params: VersionParams, body: RestoreBody } }, async (request) => {
    const { row } = await service.guard(request.params.id, request.caller.userId, "restore");
    const version = await tasks.version(row.id, request.params.versionId);
    if (!version) throw notFound("Versão não encontrada.");
    // The version's meta replaces the current one whole, with the art it had then.
    return service.save(row, request.caller.userId, { title: version.title, status: version.status, meta: parseMeta(version.meta_json) }, originOf(request), {
      restoredPictures: parsePictures(version.pictures_json),
    });
  });
}
