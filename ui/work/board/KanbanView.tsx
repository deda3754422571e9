import { memo, useCallback, useEffect, useMemo, useRef, type RefObject } from "react";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { useStore } from "../../core/state/store";
import { blockersOf, indexById, type BoardColumn, type BoardTask } from "../tasks";
import { permissions, useBoardCards, type CardViewer } from "./boardContext";
import type { BoardController } from "./boardStore";
import { columnColour, columnDropTarget, groupByColumn, headerColours } from "./model";
import { ColumnCards } from "./ColumnCards";
import { NO_VIEWERS, TaskCard, type CardHighlight } from "./TaskCard";

// How long after the last scroll the cards take the pointer again.
const SCROLL_IDLE_MS = 120;

interface KanbanViewProps {
  board: BoardController;
  cards: readonly BoardTask[];
  columns: readonly BoardColumn[];
  viewersByCard: ReadonlyMap<string, CardViewer[]>;
  /** The keyboard's picked card and the column it would drop into. */
  picked: { cardId: string; target: string } | undefined;
  scrollArea: RefObject<HTMLElement | null>;
}

/** The columns side by side, each with its cards. */
export function KanbanView({ board, cards, columns, viewersByCard, picked, scrollArea }: KanbanViewProps) {
  const state = useStore(board.store, (s) => s);
  const groups = useMemo(() => groupByColumn(cards, columns), [cards, columns]);
  const byId = useMemo(() => indexById(state.tasks), [state.tasks]);
  const draggedColumn = state.draggedColumn;

  // A column follows the mouse from its grip until release.
  useEffect(() => {
    if (!draggedColumn) return;
    const onMove = (event: MouseEvent) => {
      const boxes = [...document.querySelectorAll<HTMLElement>("[data-column-key]")].map((element) => {
        const box = element.getBoundingClientRect();
        return { id: element.dataset.columnKey!, middle: box.left + box.width / 2 };
      });
      board.dragColumnBefore(draggedColumn, columnDropTarget(boxes, event.clientX));
    };
    const onUp = () => board.endColumnDrag();
    window.addEventListener("mousemove", onMove);
    window.addEventListener("mouseup", onUp);
    return () => {
      window.removeEventListener("mousemove", onMove);
      window.removeEventListener("mouseup", onUp);
    };
  }, [board, draggedColumn]);

  // While the board scrolls under a still pointer, every card passing under it would be
  // hovered, restyled and hit-tested: a clear sheet over the columns takes the pointer until
  // the scrolling stops (one element shown, where restyling the columns would touch them all).
  // Never during a drag, whose dragover and drop need the columns.
  const shield = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const area = scrollArea.current;
    const sheet = shield.current;
    if (!area || !sheet) return;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const settled = () => {
      timer = undefined;
      sheet.style.display = "";
    };
    const onScroll = () => {
      const { draggedCardId, draggedColumn } = board.store.get();
      if (draggedCardId || draggedColumn) return;
      if (timer === undefined) sheet.style.display = "block";
      else clearTimeout(timer);
      timer = setTimeout(settled, SCROLL_IDLE_MS);
    };
    area.addEventListener("scroll", onScroll, { passive: true });
    return () => {
      area.removeEventListener("scroll", onScroll);
      clearTimeout(timer);
      settled();
    };
  }, [board, scrollArea]);

  return (
    <div className="relative flex items-start gap-3" data-testid="kanban">
      <div ref={shield} aria-hidden="true" className="absolute inset-0 z-30 hidden" data-testid="scroll-shield" />
      {columns.map((column) => {
        const columnCards = groups.get(column.id) ?? [];
        return (
          <Column
            key={column.id}
            board={board}
            column={column}
            cards={columnCards}
            byId={byId}
            columnCount={columns.length}
            over={state.dragOverColumn === column.id || picked?.target === column.id}
            draggedCardId={state.draggedCardId}
            pickedId={picked?.cardId}
            justPosted={state.justPosted}
            movedByOther={state.movedByOther}
            viewersByCard={viewersByCard}
            scrollArea={scrollArea}
          />
        );
      })}
    </div>
  );
}

interface ColumnProps {
  board: BoardController;
  column: BoardColumn;
  cards: readonly BoardTask[];
  byId: ReadonlyMap<string, BoardTask>;
  columnCount: number;
  over: boolean;
  draggedCardId: string | undefined;
  pickedId: string | undefined;
  justPosted: Readonly<Record<string, number>>;
  movedByOther: Readonly<Record<string, number>>;
  viewersByCard: ReadonlyMap<string, CardViewer[]>;
  scrollArea: RefObject<HTMLElement | null>;
}

const Column = memo(function Column({ board, column, cards, byId, columnCount, over, draggedCardId, pickedId, justPosted, movedByOther, viewersByCard, scrollArea }: ColumnProps) {
  const t = useTranslate();
  const { role } = useBoardCards();
  const render = useCallback(
    (task: BoardTask) => (
      <TaskCard
        key={task.id}
        task={task}
        blockers={blockerText(task, byId)}
        highlight={highlightOf(task.id, justPosted, movedByOther)}
        viewers={viewersByCard.get(task.id) ?? NO_VIEWERS}
        dragging={draggedCardId === task.id}
        picked={pickedId === task.id}
      />
    ),
    [byId, justPosted, movedByOther, viewersByCard, draggedCardId, pickedId],
  );
  const colour = columnColour(column.color);
  const header = headerColours(colour);
  const text = header.text;
  const label = column.label;

  return (
    <section
      data-column-key={column.id}
      data-testid="board-column"
      aria-label={label}
      className="flex w-64 shrink-0 flex-col rounded-xl"
      style={{ backgroundColor: over ? "rgba(115,115,115,0.25)" : `${colour}1f` }}
      onDragOver={(event) => {
        if (!board.store.get().draggedCardId) return;
        event.preventDefault();
        event.dataTransfer.dropEffect = "move";
        if (board.store.get().dragOverColumn !== column.id) board.set({ dragOverColumn: column.id });
      }}
      onDrop={(event) => {
        event.preventDefault();
        const cardId = board.store.get().draggedCardId ?? event.dataTransfer.getData("text/plain");
        board.set({ draggedCardId: undefined, dragOverColumn: undefined });
        if (cardId) board.moveCard(cardId, column.id);
      }}
    >
      <header className="flex items-center gap-1.5 rounded-t-xl px-2 py-2" style={{ backgroundColor: header.background, color: text }}>
        {permissions.arrangeColumns(role) && (
          <span
            role="button"
            aria-label={t("Arraste para reordenar a coluna")}
            title={t("Arraste para reordenar a coluna")}
            className="inline-flex h-6 w-6 cursor-grab select-none items-center justify-center text-xs opacity-80"
            onMouseDown={(event) => {
              event.preventDefault();
              board.set({ draggedColumn: column.id });
            }}
            data-testid="column-grip"
          >
            ⋮⋮
          </span>
        )}
        {permissions.arrangeColumns(role) ? (
          <label title={t("Trocar a cor da coluna")} className="relative inline-flex h-6 w-6 shrink-0 cursor-pointer items-center justify-center">
            <span aria-hidden="true" className="h-3.5 w-3.5 rounded-full border border-white/70" style={{ backgroundColor: colour }} />
            <input
              type="color"
              aria-label={t("Cor da coluna {col}", { col: label })}
              value={colour}
              onChange={(event) => board.recolourColumn(column.id, event.target.value)}
              className="absolute inset-0 h-full w-full cursor-pointer opacity-0"
            />
          </label>
        ) : null}
        <h3 className="min-w-0 flex-1 truncate text-sm font-semibold" data-testid="column-label">
          {label}
        </h3>
        <span className="rounded-full px-1.5 text-xs font-semibold" style={{ backgroundColor: "rgba(255,255,255,0.28)" }} data-testid="column-count">
          {cards.length}
        </span>
        {permissions.editColumns(role) && (
          <button type="button" title={t("Renomear coluna")} aria-label={t("Renomear coluna")} className="inline-flex h-6 w-6 items-center justify-center text-xs" onClick={() => board.set({ dialog: { kind: "renameColumn", columnKey: column.id } })}>
            ✎
          </button>
        )}
        {permissions.editColumns(role) && (
          <button
            type="button"
            title={column.id.startsWith("cstm_") ? t("Excluir coluna") : t("Ocultar coluna")}
            aria-label={column.id.startsWith("cstm_") ? t("Excluir coluna") : t("Ocultar coluna")}
            className="inline-flex h-6 w-6 items-center justify-center text-xs"
            // The last visible column stays: a board with no column could not be used.
            onClick={() => columnCount > 1 && board.set({ dialog: { kind: "removeColumn", columnKey: column.id } })}
            data-testid="column-remove"
          >
            ✕
          </button>
        )}
      </header>
      <ColumnCards cards={cards} scrollArea={scrollArea} render={render} />
      {permissions.addFromColumn(role) && (
        <button
          type="button"
          className="m-2 mt-0 rounded-md px-2 py-1.5 text-left text-xs font-medium text-neutral-600 hover:bg-white/60 dark:text-neutral-300 dark:hover:bg-neutral-800/60"
          onClick={() => board.set({ dialog: { kind: "newCard", columnKey: column.id } })}
        >
          {t("+ Nova página")}
        </button>
      )}
    </section>
  );
});

export function highlightOf(id: string, justPosted: Readonly<Record<string, number>>, movedByOther: Readonly<Record<string, number>>): CardHighlight {
  return movedByOther[id] !== undefined ? "moved" : justPosted[id] !== undefined ? "posted" : undefined;
}

export function blockerText(task: BoardTask, byId: ReadonlyMap<string, BoardTask>): string {
  return task.blockedBy.length === 0 ? "" : blockersOf(task, byId).map((blocker) => blocker.title).join(", ");
}
