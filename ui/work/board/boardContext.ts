import { createContext, useContext, type KeyboardEvent } from "react";
import type { RoleView } from "../../core/workspace/types";
import type { Member } from "../../core/workspace/types";
import type { ClientRecord } from "./api";

/** Someone looking at a card. */
export interface CardViewer {
  userId: string;
  name: string;
  colour: string;
}

/** What every card reads and calls; one stable value per board, so cards re-render only for their own changes. */
export interface BoardCardContext {
  role: RoleView;
  clientsByName: ReadonlyMap<string, ClientRecord>;
  person(id: string): Member;
  open(cardId: string): void;
  viewArt(cardId: string): void;
  archive(cardId: string): void;
  askTrash(cardId: string): void;
  dragStart(cardId: string): void;
  dragEnd(): void;
  /** Pan mode and column drags stop card drags. */
  canDrag(): boolean;
  cardKey(event: KeyboardEvent, cardId: string): void;
}

export const BoardCards = createContext<BoardCardContext | undefined>(undefined);

export function useBoardCards(): BoardCardContext {
  const value = useContext(BoardCards);
  if (!value) throw new Error("a card outside the board");
  return value;
}

export const permissions = {
  addFromColumn: (role: RoleView) => role === "OWNER" || role === "PLANNER",
  arrangeColumns: (role: RoleView) => role === "OWNER" || role === "PLANNER",
  editColumns: (role: RoleView) => role === "OWNER",
  archive: (role: RoleView) => role === "OWNER" || role === "PLANNER",
  trash: (role: RoleView) => role === "OWNER",
};
