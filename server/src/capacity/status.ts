// How the studio's queue compares with its weekly hours. Pure, so the rule is tested with tables.

/** Working hours a member gives in a week. */
export const MEMBER_HOURS_PER_WEEK = 40;
/** What a card whose formats are not in the catalogue is taken to cost. */
export const UNKNOWN_FORMAT_HOURS = 4;

const OPEN_STATUSES = new Set(["REQUESTED", "IN_CREATION", "IN_APPROVAL", "IN_REVISION"]);

export interface QueueTask {
  status: string;
  meta: { format?: unknown; deletedAt?: unknown; planning?: unknown; archived?: unknown };
}

/** A card still being produced: open status, not deleted, archived or a planning item. */
export function inQueue(task: QueueTask): boolean {
  return OPEN_STATUSES.has(task.status) && !task.meta.deletedAt && task.meta.planning !== true && task.meta.archived !== true;
}

/** The hours a card takes: its formats' base hours by name (any case), else the default. */
export function taskHours(format: unknown, hoursByName: ReadonlyMap<string, number>): number {
  const names = typeof format === "string" ? format.split(",").map((part) => part.trim().toLowerCase()).filter(Boolean) : [];
  const known = names.map((name) => hoursByName.get(name)).filter((hours): hours is number => hours !== undefined);
  return known.length > 0 ? known.reduce((sum, hours) => sum + hours, 0) : UNKNOWN_FORMAT_HOURS;
}

export interface StudioStatus {
  status: "green" | "yellow" | "red";
  queueCount: number;
  backlogHours: number;
  capacityHoursPerWeek: number;
}

/**
 * Green while the queue fits in a week of the people present, yellow up to two
 * weeks, red beyond that, with nobody present, or past a week with someone away.
 */
export function studioStatus(input: { queueCount: number; backlogHours: number; members: number; absent: number }): StudioStatus {
  const present = Math.max(0, input.members - input.absent);
  const capacityHoursPerWeek = present * MEMBER_HOURS_PER_WEEK;
  const weeks = capacityHoursPerWeek === 0 ? Number.POSITIVE_INFINITY : input.backlogHours / capacityHoursPerWeek;
  let status: StudioStatus["status"] = weeks <= 1 ? "green" : weeks <= 2 ? "yellow" : "red";
  if (status === "yellow" && input.absent > 0) status = "red";
  if (capacityHoursPerWeek === 0 && input.backlogHours === 0) status = "green";
  return { status, queueCount: input.queueCount, backlogHours: input.backlogHours, capacityHoursPerWeek };
}
