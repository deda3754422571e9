// The save rules that are not queries: what a designer may change, and which
// events a save causes.
import type { TaskEvent } from "../events.ts";
import { artPlaceholder, parsePictureAddress, type TaskMeta } from "./meta.ts";

/** `meta` keys a designer changes: moving the card, its art, archive and trash (everyone's), change requests' "resolved". */
const DESIGNER_KEYS = new Set(["boardColumnKey", "images", "storyImages", "reelVideoUrl", "archived", "archivedAt", "deletedAt"]);
/** Computed by the browser from the post date and time; a designer's browser (in another time zone) must not move it. */
const DERIVED_KEYS = new Set(["postAt"]);
/** What the web UI reads for a key never stored, and so sends back with the designer's save. */
const READ_DEFAULTS: Readonly<Record<string, unknown>> = { type: "SOCIAL" };

// Absent, null, false, "" and empty lists all mean "nothing": the web UI writes its defaults on every save.
function isEmpty(value: unknown): boolean {
  return value === undefined || value === null || value === false || value === "" || (Array.isArray(value) && value.length === 0);
}

function stable(value: unknown): string {
  if (Array.isArray(value)) return `[${value.map(stable).join(",")}]`;
  if (value && typeof value === "object") {
    const entries = Object.entries(value as Record<string, unknown>).filter(([, v]) => v !== undefined);
    return `{${entries.sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)).map(([k, v]) => `${JSON.stringify(k)}:${stable(v)}`).join(",")}}`;
  }
  return JSON.stringify(value);
}

/** True when two values mean the same to the web UI. */
export function sameValue(a: unknown, b: unknown): boolean {
  if (isEmpty(a) && isEmpty(b)) return true;
  return stable(a) === stable(b);
}

// A picture is the same whether named by its stored placeholder or by the full address an answer gave.
function pictureName(entry: unknown): unknown {
  const named = typeof entry === "string" ? parsePictureAddress(entry) : undefined;
  return named ? artPlaceholder(named.taskId, named.slot) : entry;
}

function withoutResolved(revisions: unknown): unknown {
  if (!Array.isArray(revisions)) return revisions;
  return revisions.map((revision: unknown) => {
    if (!revision || typeof revision !== "object") return revision;
    const { resolved: _resolved, ...rest } = revision as Record<string, unknown>;
    return Array.isArray(rest.images) ? { ...rest, images: rest.images.map(pictureName) } : rest;
  });
}

/**
 * The meta a designer's save may send on: the whole meta comes with every
 * save, so keys the designer may not change must be unchanged (else the save
 * is refused, returning the first key changed); derived keys are dropped.
 */
export function designerMeta(stored: TaskMeta, sent: TaskMeta): { meta: TaskMeta } | { refused: string } {
  const meta: TaskMeta = {};
  for (const [key, value] of Object.entries(sent)) {
    if (DERIVED_KEYS.has(key)) continue;
    if (DESIGNER_KEYS.has(key)) meta[key] = value;
    else if (key === "revisions" && sameValue(withoutResolved(stored.revisions), withoutResolved(value))) meta[key] = value;
    else if (sameValue(stored[key] ?? READ_DEFAULTS[key], value)) continue;
    else return { refused: key };
  }
  return { meta };
}

export interface SaveFacts {
  workspaceId: string;
  taskId: string;
  title: string;
  actorId: string;
  before: { status: string; meta: TaskMeta } | undefined;
  after: { status: string; meta: TaskMeta };
  /** Member id → member role in the workspace. */
  members: ReadonlyMap<string, string>;
}

const APPROVER_ROLES = new Set(["OWNER", "ADMIN", "PUBLICITARIO", "MEMBER"]);

function ids(value: unknown): string[] {
  return Array.isArray(value) ? value.filter((v): v is string => typeof v === "string") : [];
}

function revisionIds(meta: TaskMeta | undefined): Set<string> {
  const list = Array.isArray(meta?.revisions) ? (meta.revisions as unknown[]) : [];
  return new Set(list.map((r) => (r && typeof r === "object" ? String((r as { id?: unknown }).id) : "")));
}

/**
 * The events of one save: new assignees; a move into approval (to the people
 * who approve: owners and planners), to APPROVED, or into revision or a new
 * change request (to the assignees). Only members hear, never the actor.
 */
export function saveEvents(facts: SaveFacts): TaskEvent[] {
  const { before, after, members, actorId } = facts;
  const event = (type: TaskEvent["type"], people: Iterable<string>): TaskEvent => ({
    type,
    workspaceId: facts.workspaceId,
    taskId: facts.taskId,
    taskTitle: facts.title,
    actorId,
    recipientIds: [...new Set(people)].filter((id) => id !== actorId && members.has(id)).sort(),
  });
  const events: TaskEvent[] = [];
  const assignees = ids(after.meta.assignees);
  const previous = new Set(ids(before?.meta.assignees));
  events.push(event("task.assigned", assignees.filter((id) => !previous.has(id))));

  const moved = before?.status !== after.status;
  if (moved && after.status === "IN_APPROVAL") {
    events.push(event("task.approval_requested", [...members].filter(([, role]) => APPROVER_ROLES.has(role)).map(([id]) => id)));
  }
  if (moved && after.status === "APPROVED") events.push(event("task.approved", assignees));
  const oldRevisions = revisionIds(before?.meta);
  const newRequest = [...revisionIds(after.meta)].some((id) => !oldRevisions.has(id));
  if ((moved && after.status === "IN_REVISION") || (before && newRequest)) events.push(event("task.changes_requested", assignees));
  return events.filter((e) => e.recipientIds.length > 0);
}
