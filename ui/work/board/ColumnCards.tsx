import { startTransition, useCallback, useLayoutEffect, useMemo, useReducer, useRef, useState, type ReactNode, type RefObject } from "react";
import { useAutoAnimate } from "@formkit/auto-animate/react";
import { elementScroll, observeElementOffset, observeElementRect, Virtualizer, type PartialKeys, type VirtualizerOptions } from "@tanstack/react-virtual";
import { firstPicture, type BoardTask } from "../tasks";

/**
 * Columns up to this many cards draw every card and animate them; longer ones
 * draw only the cards near the viewport (a 1,000-card column drawn whole takes
 * seconds and makes every move slow) and do not animate.
 */
export const VIRTUALISE_FROM = 40;
const GAP_PX = 8;
// Close guesses keep the list from jumping (and re-measuring) as cards scroll in.
const ESTIMATED_CARD_PX = 150;
const ESTIMATED_COVER_PX = 136;

/**
 * The virtualiser of a long column. Whatever it reports (a new scroll position, a card measured)
 * re-renders the column as a transition: React then draws the cards coming into view in short
 * slices between frames instead of one long task per scrolled frame, and the browser keeps
 * scrolling what is already drawn (the overscan hides the short lag).
 */
function useColumnVirtualizer(options: PartialKeys<VirtualizerOptions<HTMLElement, HTMLDivElement>, "observeElementRect" | "observeElementOffset" | "scrollToFn">) {
  const [, rerender] = useReducer((n: number) => n + 1, 0);
  const resolved: VirtualizerOptions<HTMLElement, HTMLDivElement> = {
    observeElementRect,
    observeElementOffset,
    scrollToFn: elementScroll,
    ...options,
    onChange: () => startTransition(rerender),
  };
  const [instance] = useState(() => new Virtualizer(resolved));
  instance.setOptions(resolved);
  useLayoutEffect(() => instance._didMount(), [instance]);
  useLayoutEffect(() => instance._willUpdate());
  return instance;
}

interface ColumnCardsProps {
  cards: readonly BoardTask[];
  /** The board's scrolling area: columns grow with the board and it scrolls them all. */
  scrollArea: RefObject<HTMLElement | null>;
  render: (task: BoardTask) => ReactNode;
}

export function ColumnCards({ cards, scrollArea, render }: ColumnCardsProps) {
  return cards.length >= VIRTUALISE_FROM ? <VirtualCards cards={cards} scrollArea={scrollArea} render={render} /> : <AnimatedCards cards={cards} render={render} />;
}

function AnimatedCards({ cards, render }: Omit<ColumnCardsProps, "scrollArea">) {
  const [list] = useAutoAnimate<HTMLDivElement>({ duration: 180 });
  return (
    <div ref={list} className="flex min-h-16 flex-col gap-2 p-2" data-testid="column-cards">
      {cards.map(render)}
    </div>
  );
}

function VirtualCards({ cards, scrollArea, render }: ColumnCardsProps) {
  const list = useRef<HTMLDivElement>(null);
  const [margin, setMargin] = useState(0);
  // Where this list starts inside the scrolling area; the header above it does not move.
  useLayoutEffect(() => {
    const area = scrollArea.current;
    const element = list.current;
    if (!area || !element) return;
    const top = element.getBoundingClientRect().top - area.getBoundingClientRect().top + area.scrollTop;
    setMargin((now) => (Math.abs(now - top) < 1 ? now : top));
    // Reading the layout on every render would force one per column per scrolled frame.
  }, [scrollArea, cards.length]);
  // Read on every measurement pass over the whole column: worked out once per list, not per call.
  const estimates = useMemo(() => cards.map((card) => ESTIMATED_CARD_PX + (firstPicture(card) ? ESTIMATED_COVER_PX : 0)), [cards]);
  // A new key function makes the virtualiser rebuild the positions of the whole column: it
  // changes only with the list, not on every scrolled frame.
  const itemKey = useCallback((index: number) => cards[index]!.id, [cards]);
  const estimateSize = useCallback((index: number) => estimates[index] ?? ESTIMATED_CARD_PX, [estimates]);
  const virtualizer = useColumnVirtualizer({
    count: cards.length,
    getScrollElement: () => scrollArea.current,
    estimateSize,
    getItemKey: itemKey,
    overscan: 4,
    gap: GAP_PX,
    scrollMargin: margin,
  });
  return (
    <div className="p-2" data-testid="column-cards">
      <div ref={list} className="relative" style={{ height: virtualizer.getTotalSize() }}>
        {virtualizer.getVirtualItems().map((item) => (
          <div
            key={item.key}
            data-index={item.index}
            ref={virtualizer.measureElement}
            className="absolute left-0 top-0 w-full"
            // A card's own layout cannot reach the rest of the board: adding one lays out only it.
            style={{ transform: `translateY(${item.start - margin}px)`, contain: "layout style" }}
          >
            {render(cards[item.index]!)}
          </div>
        ))}
      </div>
    </div>
  );
}
