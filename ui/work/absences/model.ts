import type { Absence, ImpactedTask, Reassignment, Substitute } from "./types";

const DAY_MS = 86_400_000;

/** Days an absence lasts, both ends included: max(1, round((end − start) / 1 day) + 1); 1 for unreadable dates. */
export function absenceDays(startDate: string, endDate: string): number {
  const start = Date.parse(startDate);
  const end = Date.parse(endDate);
  if (Number.isNaN(start) || Number.isNaN(end)) return 1;
  return Math.max(1, Math.round((end - start) / DAY_MS) + 1);
}

/** "{n} dia" / "{n} dias" with its number, for translate. */
export function daysText(days: number): { text: string; params: { n: number } } {
  return { text: days === 1 ? "{n} dia" : "{n} dias", params: { n: days } };
}

const DAY_INPUT = /^(\d{4})-(\d{2})-(\d{2})$/;

/** A date field's YYYY-MM-DD as the ISO instant of its midnight UTC; undefined for anything else. */
export function dayToInstant(day: string): string | undefined {
  const match = DAY_INPUT.exec(day);
  if (!match) return undefined;
  const ms = Date.UTC(Number(match[1]), Number(match[2]) - 1, Number(match[3]));
  const date = new Date(ms);
  return date.getUTCDate() === Number(match[3]) && date.getUTCMonth() === Number(match[2]) - 1 ? date.toISOString() : undefined;
}

/**
 * DD/MM/YYYY of an absence date. Absences are stored at midnight UTC, so the
 * UTC calendar day is the one the member chose; reading it in local time would
 * show the day before west of Greenwich.
 */
export function absenceDate(instant: string): string {
  const date = new Date(instant);
  if (Number.isNaN(date.getTime())) return "—";
  const two = (n: number) => String(n).padStart(2, "0");
  return `${two(date.getUTCDate())}/${two(date.getUTCMonth() + 1)}/${date.getUTCFullYear()}`;
}

export function absenceRange(absence: Pick<Absence, "startDate" | "endDate">): string {
  return `${absenceDate(absence.startDate)} – ${absenceDate(absence.endDate)}`;
}

export type RequestCheck =
  | { ok: true; body: { startDate: string; endDate: string; reason?: string }; days: number }
  | { ok: false; reason: "missing" | "endBeforeStart" };

/** Checks the request form: both dates, the end not before the start; the reason travels trimmed and only when given. */
export function checkRequest(start: string, end: string, reason: string): RequestCheck {
  const startDate = dayToInstant(start);
  const endDate = dayToInstant(end);
  if (!startDate || !endDate) return { ok: false, reason: "missing" };
  if (endDate < startDate) return { ok: false, reason: "endBeforeStart" };
  const trimmed = reason.trim();
  return { ok: true, body: trimmed ? { startDate, endDate, reason: trimmed } : { startDate, endDate }, days: absenceDays(startDate, endDate) };
}

/** Label of an absence status; unknown values are shown as they are. */
export function absenceStatusText(status: string): string {
  switch (status) {
    case "REQUESTED":
      return "Aguardando aprovação";
    case "APPROVED":
      return "Aprovada";
    case "REJECTED":
      return "Recusada";
    default:
      return status;
  }
}

export type Decision = "approved" | "rejected";

/** The tile's word for an absence by the decision taken in this visit. */
export function decisionText(decision: Decision | undefined): string {
  return decision === "approved" ? "Em Férias" : decision === "rejected" ? "Recusada" : "Aguardando";
}

/** The substitute each card starts with: the first suggestion, if any. */
export function presetChoices(tasks: readonly ImpactedTask[]): Record<string, string> {
  const choices: Record<string, string> = {};
  for (const task of tasks) {
    const first = task.suggestedSubstitutes[0];
    if (first) choices[task.taskId] = first.userId;
  }
  return choices;
}

/** One reassignment per card with a chosen substitute; cards without one stay as they are. */
export function reassignmentsOf(tasks: readonly ImpactedTask[], choices: Readonly<Record<string, string | undefined>>): Reassignment[] {
  return tasks.flatMap((task) => {
    const chosen = choices[task.taskId];
    return chosen ? [{ taskId: task.taskId, newAssigneeUserId: chosen }] : [];
  });
}

/** Whether a substitute has the card's skill: the server names the skill it matched (a card that needs none is always covered). */
export function hasSkill(task: Pick<ImpactedTask, "requiredSkill">, substitute: Pick<Substitute, "matchedSkill"> | undefined): boolean {
  if (!task.requiredSkill) return true;
  return !!substitute?.matchedSkill;
}

export function initialsOf(name: string): string {
  const words = name.trim().split(/\s+/).filter(Boolean);
  if (words.length === 0) return "?";
  return ((words[0]![0] ?? "") + (words.length > 1 ? (words[words.length - 1]![0] ?? "") : "")).toUpperCase();
}
