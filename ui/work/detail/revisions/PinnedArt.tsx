import { useRef, type MouseEvent } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import type { ArtPin } from "../../tasks/api";
import { ArtPicture } from "../art/ArtPicture";
import { pinPosition, relativePoint } from "./pins";

/**
 * One art picture with its pins drawn at their relative place, so they stay
 * on the same spot at any size (numbered among all of `pins`, drawn only
 * those of this picture); `onPoint` gets a click as a relative point.
 */
export function PinnedArt({ address, index, pins, draft, onPoint }: { address: string; index: number; pins: readonly ArtPin[]; draft?: { x: number; y: number } | null; onPoint?: (point: { x: number; y: number }) => void }) {
  const t = useTranslate();
  const box = useRef<HTMLDivElement>(null);

  function click(event: MouseEvent) {
    if (!onPoint || !box.current) return;
    onPoint(relativePoint(event.clientX, event.clientY, box.current.getBoundingClientRect()));
  }

  return (
    <div ref={box} className={`relative inline-block w-full ${onPoint ? "cursor-crosshair" : ""}`} onClick={click} data-testid="pinned-art">
      <ArtPicture address={address} alt={t("Imagem {n}", { n: index + 1 })} className="block w-full rounded" />
      {pins.map((pin, i) => ({ pin, n: i + 1 })).filter(({ pin }) => pin.img === index).map(({ pin, n }) => (
        <span
          key={pin.id}
          title={pin.text}
          style={pinPosition(pin)}
          className="pointer-events-auto absolute flex h-6 w-6 -translate-x-1/2 -translate-y-1/2 items-center justify-center rounded-full border-2 border-white bg-red-600 text-[11px] font-bold text-white shadow"
          data-testid="pin"
        >
          {n}
        </span>
      ))}
      {draft && <span style={pinPosition(draft)} className="absolute h-6 w-6 -translate-x-1/2 -translate-y-1/2 rounded-full border-2 border-white bg-violet-600 shadow" />}
    </div>
  );
}
