import type { TaskMeta } from "./api";
import { isArtPlaceholder, type BoardTask } from "./convert";

/**
 * Where one save stored the `data:` pictures it sent, by list: each sent
 * picture → the address its answer gives at the same place. Only the art lists
 * and the change requests' copies are stored apart; briefing pictures are not.
 */
export interface StoredArt {
  images: ReadonlyMap<string, string>;
  storyImages: ReadonlyMap<string, string>;
  revisions: ReadonlyMap<string, string>;
}

function isData(entry: unknown): entry is string {
  return typeof entry === "string" && entry.startsWith("data:");
}

function pair(into: Map<string, string>, sent: unknown, answered: unknown): void {
  if (!Array.isArray(sent) || !Array.isArray(answered)) return;
  sent.forEach((entry: unknown, i) => {
    const stored: unknown = answered[i];
    // A placeholder names a slot, not bytes: the browser keeps its picture for a year, so it is never taken.
    if (isData(entry) && typeof stored === "string" && !isData(stored) && !isArtPlaceholder(stored)) into.set(entry, stored);
  });
}

function imagesOf(revision: unknown): unknown {
  return typeof revision === "object" && revision !== null ? (revision as { images?: unknown }).images : undefined;
}

/** The stored art of a save: `sent` is the meta it sent, `answer` the meta of the task it answered. */
export function storedArtOf(sent: TaskMeta, answer: TaskMeta): StoredArt {
  const images = new Map<string, string>();
  const storyImages = new Map<string, string>();
  const revisions = new Map<string, string>();
  pair(images, sent.images, answer.images);
  pair(storyImages, sent.storyImages, answer.storyImages);
  const answered: unknown[] = Array.isArray(answer.revisions) ? answer.revisions : [];
  (sent.revisions ?? []).forEach((revision, i) => pair(revisions, imagesOf(revision), imagesOf(answered[i])));
  return { images, storyImages, revisions };
}

function swap(list: string[] | undefined, stored: ReadonlyMap<string, string>): string[] | undefined {
  return list?.some((entry) => stored.has(entry)) ? list.map((entry) => stored.get(entry) ?? entry) : list;
}

/**
 * `task` with its `data:` pictures that a save stored named by their stored
 * addresses, so later saves stop sending them; everything else (pictures added,
 * removed or moved since) stays. The same object when nothing was stored.
 */
export function withStoredArt(task: BoardTask, stored: StoredArt): BoardTask {
  const next: BoardTask = { ...task };
  let changed = false;
  for (const key of ["images", "storyImages"] as const) {
    const swapped = swap(task[key], stored[key]);
    if (swapped !== task[key]) {
      next[key] = swapped;
      changed = true;
    }
  }
  const revisions = task.revisions.map((revision) => {
    const swapped = swap(revision.images, stored.revisions);
    return swapped === revision.images ? revision : { ...revision, images: swapped };
  });
  if (revisions.some((revision, i) => revision !== task.revisions[i])) {
    next.revisions = revisions;
    changed = true;
  }
  return changed ? next : task;
}
