import type { BoardTask } from "./convert";
import { isApprovedLike, TASK_TYPES, typeLabel, type TaskType, type TextLookup } from "./statuses";
import { displayTimeOf } from "./times";

const MINUTE_MS = 60_000;
/** The trash keeps tasks for 7 days. */
export const TRASH_KEEP_MS = 10_080 * MINUTE_MS;
/** A POSTED task leaves the board 48 hours after its display time. */
export const AUTO_ARCHIVE_AFTER_MS = 2_880 * MINUTE_MS;

/** Tasks by id, for blockers and move checks. */
export type TasksById = ReadonlyMap<string, Pick<BoardTask, "id" | "title" | "status">>;

export function indexById<T extends { id: string }>(tasks: readonly T[]): Map<string, T> {
  return new Map(tasks.map((task) => [task.id, task]));
}

export function isDeleted(task: Pick<BoardTask, "deletedAt">): boolean {
  return Boolean(task.deletedAt);
}

/** Deleted less than 7 days ago; a task deleted longer ago is gone for good. */
export function isInTrash(task: Pick<BoardTask, "deletedAt">, now: number): boolean {
  if (!task.deletedAt) return false;
  const at = Date.parse(task.deletedAt);
  return !Number.isNaN(at) && now - at < TRASH_KEEP_MS;
}

/** POSTED and shown more than 48 hours ago. */
export function isAutoArchived(task: Pick<BoardTask, "status" | "date" | "postTime">, now: number): boolean {
  if (task.status !== "POSTED") return false;
  const shownAt = displayTimeOf(task);
  return !Number.isNaN(shownAt) && now - shownAt > AUTO_ARCHIVE_AFTER_MS;
}

type Lifecycle = Pick<BoardTask, "status" | "date" | "postTime" | "deletedAt" | "archived" | "planning">;

export function isArchived(task: Lifecycle, now: number): boolean {
  return !isDeleted(task) && (task.archived === true || isAutoArchived(task, now));
}

export function isPlanningItem(task: Pick<BoardTask, "planning" | "deletedAt">): boolean {
  return task.planning === true && !isDeleted(task);
}

export function isActiveOnBoard(task: Lifecycle, now: number): boolean {
  return !isDeleted(task) && !isArchived(task, now) && !isPlanningItem(task);
}

export function isVisibleOutsideBoard(task: Pick<BoardTask, "planning" | "deletedAt">): boolean {
  return !isDeleted(task) && !isPlanningItem(task);
}

/** The tasks named in `blockedBy` that exist and are not yet approved-like. */
export function blockersOf<T extends Pick<BoardTask, "status">>(task: Pick<BoardTask, "blockedBy">, byId: ReadonlyMap<string, T>): T[] {
  return task.blockedBy.flatMap((id) => {
    const other = byId.get(id);
    return other && !isApprovedLike(other.status) ? [other] : [];
  });
}

export interface PeopleFilter {
  /** Member id; none keeps everyone's tasks. */
  memberId?: string;
  urgentOnly?: boolean;
}

export function filterByPeople<T extends Pick<BoardTask, "assignees" | "urgent">>(tasks: readonly T[], filter: PeopleFilter): T[] {
  return tasks.filter(
    (task) => (!filter.memberId || task.assignees.includes(filter.memberId)) && (!filter.urgentOnly || task.urgent),
  );
}

export interface TypeCount {
  type: TaskType;
  label: string;
  count: number;
}

/** One entry per task type, most frequent first (ties keep the type order). */
export function countsByType(tasks: readonly Pick<BoardTask, "type">[], t: TextLookup): TypeCount[] {
  return TASK_TYPES.map((type) => ({ type, label: typeLabel(type, t), count: tasks.filter((task) => task.type === type).length })).sort(
    (a, b) => b.count - a.count,
  );
}

/** The cover: first feed picture, else the server's cover, else the legacy single picture. */
export function firstPicture(task: Pick<BoardTask, "images" | "coverUrl" | "imageUrl">): string | undefined {
  return task.images?.[0] || task.coverUrl || task.imageUrl || undefined;
}

export function firstStoryPicture(task: Pick<BoardTask, "storyImages" | "storyCoverUrl">): string | undefined {
  return task.storyImages?.[0] || task.storyCoverUrl || undefined;
}
