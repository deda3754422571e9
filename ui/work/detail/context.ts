import { createContext, useContext } from "react";
import type { Member, RoleView } from "../../core/workspace/types";
import type { ClientRecord } from "../board/api";
import type { BoardColumnRecord, SlideReview } from "../tasks/api";
import type { BoardTask } from "../tasks/convert";

/** The task detail's tabs, in the order they are shown. */
export type DetailTab = "details" | "briefing" | "brandkit" | "files" | "history";

/**
 * What every section of the task detail reads and how it changes the task.
 * The dialog never saves by itself: `update` hands the changed task to the
 * page that opened it, which saves it.
 */
export interface DetailContextValue {
  /** The dialog's working copy: the task as the person sees it now. */
  task: BoardTask;
  role: RoleView;
  /** Every role but DESIGNER edits fields; a designer still moves, adds art and comments. */
  canEdit: boolean;
  workspaceId: string;
  instagram: boolean;
  members: readonly Member[];
  clients: readonly ClientRecord[];
  columns: readonly BoardColumnRecord[];
  allTasks: readonly BoardTask[];
  /** The client's verdict per art picture, from the art answer (index = picture). */
  slideReviews: readonly SlideReview[];
  /** Applies `fields` to the working copy, passes the task on, and writes `logAction` to the local history. */
  update: (fields: Partial<BoardTask>, logAction?: string) => void;
  /** Writes one entry to the local history. */
  log: (action: string) => void;
  /** Moves the card as the stage menu does (rules, notice, history). */
  moveTo: (columnKey: string) => void;
  openTab: (tab: DetailTab) => void;
}

export const DetailContext = createContext<DetailContextValue | null>(null);

export function useDetail(): DetailContextValue {
  const value = useContext(DetailContext);
  if (!value) throw new Error("useDetail outside the task detail");
  return value;
}
