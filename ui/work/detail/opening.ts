import type { RoleView } from "../../core/workspace/types";
import type { BoardColumnRecord, SlideReview, TaskArt } from "../tasks/api";
import type { BoardTask } from "../tasks/convert";
import { defaultColumns } from "../tasks/columns";
import type { TextLookup } from "../tasks/statuses";
import type { DetailTab } from "./context";

/** What a host may ask to open on; "revisions" is the briefing tab, where the change requests are. */
export type InitialTab = DetailTab | "revisions";

/** The client the card shows: the first name that is not empty or "—". */
export function firstClient(task: Pick<BoardTask, "clients">): string | undefined {
  return task.clients.find((name) => name.trim() !== "" && name !== "—");
}

/** The tabs a role sees, in order: a designer has no "Detalhes". */
export function tabsFor(role: RoleView): DetailTab[] {
  const all: DetailTab[] = ["details", "briefing", "brandkit", "files", "history"];
  return role === "DESIGNER" ? all.filter((tab) => tab !== "details") : all;
}

/** The tab a card opens on: a designer lands on the briefing when there are change requests or "Detalhes" was asked. */
export function openingTab(initial: InitialTab | undefined, role: RoleView, task: Pick<BoardTask, "revisions">): DetailTab {
  const wanted: DetailTab = initial === undefined ? "details" : initial === "revisions" ? "briefing" : initial;
  if (role === "DESIGNER" && (task.revisions.length > 0 || wanted === "details")) return "briefing";
  return wanted;
}

/**
 * The working copy a card opens with: an older task's single picture becomes
 * its art when nothing else is stored. Clients and the due instant stay whole,
 * so a save never drops a second client or moves a deadline nobody touched.
 */
export function workingCopy(task: BoardTask): BoardTask {
  const copy: BoardTask = { ...task };
  // Stored art shows as a cover; only a card with none may take the legacy picture.
  if ((task.images ?? []).length === 0 && !task.coverUrl && task.imageUrl) copy.images = [task.imageUrl];
  return copy;
}

/** Whether the full art must be asked for: no feed pictures known, or the story list never loaded. */
export function needsArt(task: Pick<BoardTask, "images" | "storyImages">): boolean {
  return (task.images ?? []).length === 0 || task.storyImages === undefined;
}

/** The working copy after the art answer: its pictures replace the feed when it has any, its story pictures always. */
export function withArt(task: BoardTask, art: TaskArt): { task: BoardTask; slideReviews: SlideReview[] } {
  const next: BoardTask = { ...task, storyImages: art.storyImages };
  if (art.images.length > 0) next.images = art.images;
  return { task: next, slideReviews: art.slideReviews ?? [] };
}

/** The standard columns as server records, used until the workspace's list arrives. */
export function fallbackColumns(t: TextLookup): BoardColumnRecord[] {
  return defaultColumns(t).map((column) => ({ id: column.id, key: column.id, name: column.label, color: column.color, countsAsActive: true, countsAsDone: false }));
}
