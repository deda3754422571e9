import type { ServerContext } from "../context.ts";
import type { App } from "../http/app.ts";
import { badRequest, forbidden, HttpError, notFound } from "../http/errors.ts";
import { OK, WorkspaceParams } from "../http/schemas.ts";
import { roleOf } from "../workspaces/store.ts";
import { impactOf } from "./impact.ts";
import { authorise } from "./permissions.ts";
import { AbsenceBody, AbsenceParams, HandoffBody } from "./schemas.ts";
import { AbsenceStore, type AbsenceRow } from "./store.ts";

const DAY_MS = 86_400_000;
/** Longest request accepted at once. */
const MAX_DAYS = 366;
const NOT_YOURS = "Apenas o dono ou um administrador da equipe desta pessoa pode decidir esta ausência.";
const DECIDED = "Esta solicitação já foi decidida.";

export function routes(app: App, ctx: ServerContext): void {
  const absences = new AbsenceStore(ctx.db);

  /** The absence and the workspaces where the caller may decide it; refuses everyone else. */
  async function reviewable(id: string, caller: string): Promise<{ absence: AbsenceRow; workspaces: string[] }> {
    const absence = await absences.byId(id);
    if (!absence) throw notFound("Ausência não encontrada.");
    const workspaces = await absences.reviewableWorkspaces(caller, absence.user_id);
    // Same answer whether it exists elsewhere or not: ids of other teams' absences cannot be probed.
    if (workspaces.length === 0) throw forbidden(NOT_YOURS);
    return { absence, workspaces };
  }

  async function impact(absence: AbsenceRow, workspaces: string[]) {
    const period = { startAt: Number(absence.start_at), endAt: Number(absence.end_at) };
    const tasks = await absences.tasksOf(workspaces);
    const candidates = await absences.candidates(workspaces, period, tasks);
    return { tasks, list: impactOf({ userId: absence.user_id, ...period }, tasks, candidates) };
  }

  app.get("/workspaces/:id/absences", { schema: { params: WorkspaceParams } }, async (request) => {
    authorise(await roleOf(ctx.db, request.params.id, request.caller.userId), "review");
    return absences.pendingOf(request.params.id);
  });

  app.get("/me/absences", async (request) => absences.mine(request.caller.userId));

  app.post("/absences", { schema: { body: AbsenceBody } }, async (request) => {
    const startAt = Date.parse(request.body.startDate);
    const endAt = Date.parse(request.body.endDate);
    if (Number.isNaN(startAt) || Number.isNaN(endAt)) throw badRequest("Informe as datas de início e fim.");
    if (endAt < startAt) throw badRequest("O fim não pode ser antes do início.");
    if (endAt - startAt > MAX_DAYS * DAY_MS) throw badRequest(`Uma ausência pode ter no máximo ${MAX_DAYS} dias.`);
    const id = await absences.create(request.caller.userId, { startAt, endAt, reason: request.body.reason || null }, ctx.now());
    return { id };
  });

  app.get("/absences/:id/impact", { schema: { params: AbsenceParams } }, async (request) => {
    const { absence, workspaces } = await reviewable(request.params.id, request.caller.userId);
    return { tasks: (await impact(absence, workspaces)).list.map(({ workspaceId: _ws, ...task }) => task) };
  });

  app.post("/absences/:id/approve-handoff", { schema: { params: AbsenceParams, body: HandoffBody } }, async (request) => {
    const caller = request.caller.userId;
    const { absence, workspaces } = await reviewable(request.params.id, caller);
    if (absence.status !== "REQUESTED") throw new HttpError(409, DECIDED);
    const { tasks, list } = await impact(absence, workspaces);
    // Only the cards this absence touches, each to someone suggested for it.
    const plan = request.body.reassignments.map((r) => {
      const entry = list.find((t) => t.taskId === r.taskId);
      if (!entry) throw badRequest("Um dos cards não faz parte desta ausência.");
      if (!entry.suggestedSubstitutes.some((s) => s.userId === r.newAssigneeUserId)) throw badRequest("Escolha um substituto sugerido para cada card.");
      return { task: tasks.find((t) => t.id === r.taskId)!, to: r.newAssigneeUserId };
    });
    if (new Set(plan.map((p) => p.task.id)).size !== plan.length) throw badRequest("Cada card pode ter um só substituto.");
    const now = ctx.now();
    await ctx.db.transaction().execute(async (trx) => {
      const store = new AbsenceStore(trx);
      if (!(await store.decide(absence.id, "APPROVED", caller, now))) throw new HttpError(409, DECIDED);
      for (const { task, to } of plan) await store.reassign(task, absence.user_id, to, absence.id, now);
    });
    return { reassignedCount: plan.length };
  });

  app.post("/absences/:id/reject", { schema: { params: AbsenceParams } }, async (request) => {
    const caller = request.caller.userId;
    const { absence } = await reviewable(request.params.id, caller);
    if (!(await absences.decide(absence.id, "REJECTED", caller, ctx.now()))) throw new HttpError(409, DECIDED);
    return OK;
  });
}
