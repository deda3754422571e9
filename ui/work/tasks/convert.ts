import type { Revision, TaskMeta, TaskMetaCopied, TaskRecord } from "./api";
import { DEFAULT_TASK_TYPE } from "./statuses";

/** The flattened working form of a task that every view uses. */
export interface BoardTask extends TaskMetaCopied {
  id: string;
  title: string;
  status: string;
  createdAt: string;
  type: string;
  urgent: boolean;
  /** Display date (YYYY-MM-DD): the post date, else the deadline's, else the creation's. */
  date: string;
  postDate?: string;
  postTime?: string;
  dueAt?: string;
  clients: string[];
  assignees: string[];
  blockedBy: string[];
  revisions: Revision[];
  /** Absent when only art placeholders came (art not loaded): never send them back. */
  images?: string[];
  storyImages?: string[];
  coverUrl: string | null;
  storyCoverUrl: string | null;
  reelVideoUrl: string | null;
}

// `meta` keys copied as they are; the rest get rules of their own below.
const COPIED_KEYS = [
  "igMediaId",
  "postAt",
  "briefing",
  "briefingDoc",
  "briefingImages",
  "caption",
  "format",
  "socials",
  "references",
  "checklist",
  "pinned",
  "archived",
  "archivedAt",
  "deletedAt",
  "planning",
  "planningStatus",
  "mesRef",
  "feedbackCliente",
  "clientUploads",
  "feedApprovedAt",
  "boardColumnKey",
  "imageUrl",
] as const satisfies readonly (keyof TaskMetaCopied)[];

// A field added to `TaskMetaCopied` but not to the list above would be dropped on reading: refuse to compile.
type UncopiedKey = Exclude<keyof TaskMetaCopied, (typeof COPIED_KEYS)[number]>;
const everyKeyCopied: [UncopiedKey] extends [never] ? true : UncopiedKey = true;
void everyKeyCopied;

/** A list-answer stand-in for stored art: it names "/img/task/" and carries no `i` parameter. */
export function isArtPlaceholder(address: string): boolean {
  return address.includes("/img/task/") && !address.includes("?i=") && !address.includes("&i=");
}

function list<T>(value: unknown): T[] {
  return Array.isArray(value) ? (value as T[]) : [];
}

function day(text: string | null | undefined): string | undefined {
  return typeof text === "string" && text !== "" ? text.slice(0, 10) : undefined;
}

/** The board task of a server record. */
export function toBoardTask(record: TaskRecord): BoardTask {
  const meta: TaskMeta = record.meta ?? {};
  const postDate = typeof meta.date === "string" && meta.date !== "" ? meta.date : undefined;
  const task: BoardTask = {
    id: record.id,
    title: record.title,
    status: record.status,
    createdAt: record.createdAt,
    type: typeof meta.type === "string" && meta.type !== "" ? meta.type : DEFAULT_TASK_TYPE,
    urgent: typeof meta.urgent === "boolean" ? meta.urgent : record.urgency === "URGENT",
    date: postDate ?? day(record.dueAt) ?? day(record.createdAt) ?? "",
    clients: list(meta.clients),
    assignees: list(meta.assignees),
    blockedBy: list(meta.blockedBy),
    revisions: list(meta.revisions),
    coverUrl: record.coverUrl ?? null,
    storyCoverUrl: record.storyCoverUrl ?? null,
    reelVideoUrl: typeof meta.reelVideoUrl === "string" && meta.reelVideoUrl !== "" ? meta.reelVideoUrl : null,
  };
  if (postDate !== undefined) task.postDate = postDate;
  if (meta.postTime !== undefined) task.postTime = meta.postTime;
  if (record.dueAt) task.dueAt = record.dueAt;
  if (Array.isArray(meta.images)) {
    const placeholdersOnly = meta.images.length > 0 && meta.images.every((a) => typeof a === "string" && isArtPlaceholder(a));
    if (!placeholdersOnly) task.images = meta.images;
  }
  if (Array.isArray(meta.storyImages)) task.storyImages = meta.storyImages;
  const copy = task as unknown as Record<string, unknown>;
  for (const key of COPIED_KEYS) {
    if (meta[key] !== undefined) copy[key] = meta[key];
  }
  return task;
}

const TIME_PREFIX = /^\d{2}:\d{2}/;

/** Post date and time joined as an ISO instant (read as local time); null without a date or for an invalid one. */
export function postAtOf(postDate: string | undefined, postTime: string | undefined): string | null {
  if (!postDate) return null;
  const time = postTime !== undefined && TIME_PREFIX.test(postTime) ? postTime.slice(0, 5) : "00:00";
  const when = new Date(`${postDate}T${time}:00`);
  return Number.isNaN(when.getTime()) ? null : when.toISOString();
}

/**
 * The whole `meta` to send on a save. `images` and `storyImages` go only when
 * the task holds them, so art never loaded is never overwritten by placeholders.
 */
export function toTaskMeta(task: BoardTask): TaskMeta {
  const meta: TaskMeta = {
    type: task.type,
    urgent: task.urgent,
    date: task.postDate ?? null,
    postTime: task.postTime ?? "",
    postAt: postAtOf(task.postDate, task.postTime),
    igMediaId: task.igMediaId ?? null,
    clients: task.clients,
    assignees: task.assignees,
    briefing: task.briefing ?? "",
    caption: task.caption ?? "",
    format: task.format ?? "",
    socials: task.socials ?? [],
    checklist: task.checklist ?? null,
    references: task.references ?? [],
    briefingImages: task.briefingImages ?? [],
    briefingDoc: task.briefingDoc ?? [],
    pinned: task.pinned ?? false,
    archived: task.archived ?? false,
    archivedAt: task.archivedAt ?? null,
    deletedAt: task.deletedAt ?? null,
    planning: task.planning ?? false,
    planningStatus: task.planningStatus ?? null,
    mesRef: task.mesRef ?? null,
    feedbackCliente: task.feedbackCliente ?? null,
    clientUploads: task.clientUploads ?? [],
    feedApprovedAt: task.feedApprovedAt ?? null,
    blockedBy: task.blockedBy,
    revisions: task.revisions,
    boardColumnKey: task.boardColumnKey ?? null,
    reelVideoUrl: task.reelVideoUrl ?? null,
  };
  if (task.images !== undefined) meta.images = task.images;
  if (task.storyImages !== undefined) meta.storyImages = task.storyImages;
  return meta;
}
