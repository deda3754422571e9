import { useRef, useState, type PointerEvent, type ReactNode } from "react";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { dragOffset, releaseIndex } from "./model";

interface CarouselProps {
  pictures: string[];
  index: number;
  onIndex: (index: number) => void;
  /** Dragging is off while commenting, so a click can place a comment. */
  dragEnabled: boolean;
  /** Drawn over the current picture (the comment pins). */
  overlay?: ReactNode;
  onPictureClick?: (x: number, y: number) => void;
}

/** A horizontal strip of pictures moved by dragging, arrows or dots. */
export function Carousel({ pictures, index, onIndex, dragEnabled, overlay, onPictureClick }: CarouselProps) {
  const t = useTranslate();
  const frame = useRef<HTMLDivElement>(null);
  const [drag, setDrag] = useState<{ startX: number; dx: number } | undefined>(undefined);
  const count = pictures.length;

  function down(event: PointerEvent<HTMLDivElement>) {
    if (!dragEnabled || count < 2) return;
    event.currentTarget.setPointerCapture(event.pointerId);
    setDrag({ startX: event.clientX, dx: 0 });
  }
  function move(event: PointerEvent<HTMLDivElement>) {
    if (drag) setDrag({ ...drag, dx: event.clientX - drag.startX });
  }
  function up() {
    if (!drag) return;
    const width = frame.current?.clientWidth ?? 0;
    onIndex(releaseIndex(drag.dx, width, index, count));
    setDrag(undefined);
  }
  function click(event: React.MouseEvent<HTMLDivElement>) {
    if (!onPictureClick) return;
    const box = event.currentTarget.getBoundingClientRect();
    if (box.width === 0 || box.height === 0) return;
    onPictureClick((event.clientX - box.left) / box.width, (event.clientY - box.top) / box.height);
  }

  const offset = drag ? dragOffset(drag.dx, index, count) : 0;
  return (
    <div className="relative select-none" data-testid="carousel">
      <div ref={frame} className="relative aspect-square overflow-hidden bg-black" onPointerDown={down} onPointerMove={move} onPointerUp={up} onPointerCancel={up}>
        <div
          className="flex h-full"
          style={{ transform: `translateX(calc(${-index * 100}% + ${offset}px))`, transition: drag ? "none" : "transform 280ms ease" }}
        >
          {pictures.map((picture, i) => (
            <img key={`${i}:${picture}`} src={picture} alt="" draggable={false} className="h-full w-full shrink-0 object-contain" />
          ))}
        </div>
        <div className="absolute inset-0" onClick={click} style={{ cursor: onPictureClick ? "crosshair" : undefined, pointerEvents: onPictureClick ? "auto" : "none" }}>
          {overlay}
        </div>
      </div>
      {count > 1 && (
        <>
          <span className="absolute right-2 top-2 rounded-full bg-black/60 px-2 text-xs text-white">
            {index + 1}/{count}
          </span>
          <button type="button" aria-label={t("Imagem anterior")} disabled={index === 0} onClick={() => onIndex(index - 1)} className="absolute left-2 top-1/2 -translate-y-1/2 rounded-full bg-white/80 px-2 disabled:opacity-30">
            ‹
          </button>
          <button type="button" aria-label={t("Próxima imagem")} disabled={index === count - 1} onClick={() => onIndex(index + 1)} className="absolute right-2 top-1/2 -translate-y-1/2 rounded-full bg-white/80 px-2 disabled:opacity-30">
            ›
          </button>
          <div className="mt-2 flex justify-center gap-1">
            {pictures.map((_, i) => (
              <button key={i} type="button" aria-label={t("Ir para imagem {n}", { n: i + 1 })} onClick={() => onIndex(i)} className={`h-2 w-2 rounded-full ${i === index ? "bg-violet-600" : "bg-neutral-300"}`} />
            ))}
          </div>
        </>
      )}
    </div>
  );
}
