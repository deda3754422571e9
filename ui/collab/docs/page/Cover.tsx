import { useEffect, useRef, useState } from "react";
import { safeFileUrl } from "../../document";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import type { PageCover } from "../types";
import { coverPosition, galleryGradient } from "./cover";

const POSITION_SAVE_DELAY_MS = 250;

/** The page cover, with "Reposicionar" (image covers), "Alterar" and "Remover". */
export function Cover({ cover, onChange, onOpenPicker }: { cover: PageCover; onChange: (cover: PageCover | null) => void; onOpenPicker: () => void }) {
  const t = useTranslate();
  const [repositioning, setRepositioning] = useState(false);
  // The position while the slider moves; otherwise the cover's own.
  const [draft, setDraft] = useState<number | undefined>();
  const position = draft ?? coverPosition(cover.position);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);

  const save = (value: number) => {
    clearTimeout(timer.current);
    if (value === coverPosition(cover.position)) return;
    onChange({ ...cover, position: value });
  };
  const image = cover.type === "image" ? safeFileUrl(cover.value, "image") : null;
  return (
    <div className="group relative h-48 w-full overflow-hidden" style={image ? undefined : { background: galleryGradient(cover.value) }} data-testid="page-cover">
      {image && <img src={image} alt="" className="h-full w-full object-cover" style={{ objectPosition: `50% ${position}%` }} />}
      <div className="absolute bottom-2 right-2 flex gap-1 opacity-0 transition-opacity group-hover:opacity-100 focus-within:opacity-100">
        {image && !repositioning && (
          <button type="button" onClick={() => setRepositioning(true)} className="rounded-md bg-white/90 px-2 py-1 text-xs text-neutral-800 shadow">
            {t("Reposicionar")}
          </button>
        )}
        <button type="button" onClick={onOpenPicker} className="rounded-md bg-white/90 px-2 py-1 text-xs text-neutral-800 shadow">
          {t("Alterar")}
        </button>
        <button type="button" onClick={() => onChange(null)} className="rounded-md bg-white/90 px-2 py-1 text-xs text-neutral-800 shadow">
          {t("Remover")}
        </button>
      </div>
      {repositioning && (
        <div className="absolute inset-x-0 bottom-0 flex items-center gap-2 bg-black/50 px-3 py-2 text-xs text-white">
          <input
            type="range"
            min={0}
            max={100}
            value={position}
            aria-label={t("Posição vertical da capa")}
            onChange={(e) => {
              const value = Number(e.target.value);
              setDraft(value);
              clearTimeout(timer.current);
              timer.current = setTimeout(() => save(value), POSITION_SAVE_DELAY_MS);
            }}
            onPointerUp={() => save(position)}
            onKeyUp={() => save(position)}
            className="flex-1"
          />
          <button
            type="button"
            onClick={() => {
              save(position);
              setDraft(undefined);
              setRepositioning(false);
            }}
            className="rounded bg-white px-2 py-0.5 text-neutral-800"
          >
            {t("Pronto")}
          </button>
        </div>
      )}
    </div>
  );
}
