// Which open cards an absence touches and who could take them. Pure, tested with tables.

const DAY_MS = 86_400_000;
/** A card due this long after the absence ends is still handed over ("logo após o período"). */
export const AFTER_PERIOD_MS = 7 * DAY_MS;

const DONE = new Set(["APPROVED", "SCHEDULED", "POSTED"]);

/** The skill a card needs, by its type. */
export const SKILL_BY_TYPE: Readonly<Record<string, string>> = {
  SOCIAL: "Social media",
  PRINT: "Designer gráfico",
  VIDEO: "Motion",
  BRANDING: "Direção de arte",
  WEB: "Web",
};

export interface CandidateTask {
  id: string;
  workspaceId: string;
  title: string;
  status: string;
  meta: Record<string, unknown>;
}

export interface Candidate {
  userId: string;
  name: string;
  workspaceId: string;
  skills: string[];
  /** Open cards they already hold. */
  load: number;
}

export interface ImpactedTask {
  taskId: string;
  workspaceId: string;
  title: string;
  urgency: "URGENT" | "NORMAL";
  dueAt: string | null;
  status: string;
  requiredSkill: string | null;
  suggestedSubstitutes: { userId: string; name: string; matchedSkill: string | null }[];
}

const plain = (text: string) => text.normalize("NFD").replace(/\p{M}/gu, "").trim().toLowerCase();

/** The day a card is delivered: its post date (local calendar day, read as UTC midnight like absences). */
export function deliveryOf(meta: Record<string, unknown>): number | undefined {
  const date = typeof meta.date === "string" ? meta.date : undefined;
  if (!date || !/^\d{4}-\d{2}-\d{2}$/.test(date)) return undefined;
  const ms = Date.parse(`${date}T00:00:00.000Z`);
  return Number.isNaN(ms) ? undefined : ms;
}

export function isOpenFor(task: CandidateTask, userId: string): boolean {
  const assignees = Array.isArray(task.meta.assignees) ? task.meta.assignees : [];
  return !DONE.has(task.status) && !task.meta.deletedAt && task.meta.planning !== true && assignees.includes(userId);
}

/**
 * The absentee's open cards delivered during the absence or up to a week after
 * it, earliest first, each with substitutes from its workspace: those with the
 * card's skill first, then the least loaded, then by name.
 */
export function impactOf(absence: { userId: string; startAt: number; endAt: number }, tasks: readonly CandidateTask[], candidates: readonly Candidate[]): ImpactedTask[] {
  return tasks
    .filter((task) => isOpenFor(task, absence.userId))
    .map((task) => ({ task, due: deliveryOf(task.meta) }))
    .filter(({ due }) => due !== undefined && due >= absence.startAt && due <= absence.endAt + AFTER_PERIOD_MS)
    .sort((a, b) => a.due! - b.due! || a.task.id.localeCompare(b.task.id))
    .map(({ task, due }) => {
      const type = typeof task.meta.type === "string" ? task.meta.type : "SOCIAL";
      const requiredSkill = SKILL_BY_TYPE[type] ?? null;
      const ranked = candidates
        .filter((c) => c.workspaceId === task.workspaceId && c.userId !== absence.userId)
        .map((c) => ({ c, matched: requiredSkill ? (c.skills.find((s) => plain(s) === plain(requiredSkill)) ?? null) : null }))
        .sort((a, b) => Number(b.matched !== null) - Number(a.matched !== null) || a.c.load - b.c.load || a.c.name.localeCompare(b.c.name, "pt-BR"));
      const urgent = typeof task.meta.urgent === "boolean" ? task.meta.urgent : false;
      return {
        taskId: task.id,
        workspaceId: task.workspaceId,
        title: task.title,
        urgency: urgent ? "URGENT" : "NORMAL",
        dueAt: new Date(due!).toISOString(),
        status: task.status,
        requiredSkill,
        suggestedSubstitutes: ranked.map(({ c, matched }) => ({ userId: c.userId, name: c.name, matchedSkill: matched })),
      } satisfies ImpactedTask;
    });
}

/** Whether two periods (inclusive days) overlap. */
export function overlaps(a: { startAt: number; endAt: number }, b: { startAt: number; endAt: number }): boolean {
  return a.startAt <= b.endAt + DAY_MS - 1 && b.startAt <= a.endAt + DAY_MS - 1;
}
