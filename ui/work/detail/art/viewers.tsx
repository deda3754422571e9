import { useRef, useState } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { Dialog } from "../../../core/ui/Dialog";
import { ArtPicture } from "./ArtPicture";
import { downloadPicture } from "./files";

const PANEL = "relative flex max-h-full w-full max-w-6xl flex-col gap-3 rounded-xl bg-neutral-950 p-4 text-white shadow-xl";
const OVERLAY = "items-center justify-center p-4";
const DARK_BUTTON = "rounded-md border border-white/20 px-3 py-1.5 text-sm hover:bg-white/10 disabled:opacity-40";

export const ZOOM_MIN = 0.6;
export const ZOOM_MAX = 3;
export const ZOOM_STEP = 0.25;

/** The zoom after one step in or out, kept between 0.6 and 3. */
export function stepZoom(zoom: number, direction: 1 | -1): number {
  return Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, Math.round((zoom + direction * ZOOM_STEP) * 100) / 100));
}

/** One picture at a time, with previous/next, "{i} / {n}" and "Baixar". */
export function SingleViewer({ pictures, start, title, onClose }: { pictures: readonly string[]; start: number; title: string; onClose: () => void }) {
  const t = useTranslate();
  const [index, setIndex] = useState(Math.min(start, pictures.length - 1));
  const address = pictures[index];
  if (address === undefined) return null;
  return (
    <Dialog title={title} hideTitle onClose={onClose} panelClassName={PANEL} overlayClassName={OVERLAY}>
      <div className="flex items-center justify-between gap-2">
        <span className="text-sm" data-testid="viewer-position">
          {t("{i} / {n}", { i: index + 1, n: pictures.length })}
        </span>
        <div className="flex gap-2">
          <button type="button" className={DARK_BUTTON} onClick={() => void downloadPicture(address, title, index + 1)}>
            {t("Baixar")}
          </button>
          <button type="button" className={DARK_BUTTON} onClick={onClose}>
            {t("Fechar")}
          </button>
        </div>
      </div>
      <div className="flex items-center gap-2">
        <button type="button" className={DARK_BUTTON} aria-label={t("Página anterior")} disabled={index === 0} onClick={() => setIndex(index - 1)}>
          ‹
        </button>
        <ArtPicture address={address} alt={t("{i} / {n}", { i: index + 1, n: pictures.length })} className="mx-auto max-h-[75vh] max-w-full object-contain" />
        <button type="button" className={DARK_BUTTON} aria-label={t("Próxima página")} disabled={index === pictures.length - 1} onClick={() => setIndex(index + 1)}>
          ›
        </button>
      </div>
    </Dialog>
  );
}

/** Every page side by side at 72 % of the window height times the zoom, with thumbnails below. */
export function CarouselViewer({ pictures, title, onClose }: { pictures: readonly string[]; title: string; onClose: () => void }) {
  const t = useTranslate();
  const [zoom, setZoom] = useState(1);
  const [page, setPage] = useState(0);
  const strip = useRef<HTMLDivElement>(null);
  const surface = useRef<HTMLDivElement>(null);
  const canFullscreen = typeof document !== "undefined" && document.fullscreenEnabled === true;

  function go(to: number) {
    const next = Math.max(0, Math.min(pictures.length - 1, to));
    setPage(next);
    strip.current?.children[next]?.scrollIntoView({ behavior: "smooth", inline: "center", block: "nearest" });
  }

  return (
    <Dialog title={title} onClose={onClose} panelClassName={PANEL} overlayClassName={OVERLAY}>
      <div ref={surface} className="flex min-h-0 flex-col gap-3 bg-neutral-950">
        <div className="flex flex-wrap items-center gap-2">
          <button type="button" className={DARK_BUTTON} aria-label={t("Diminuir zoom")} disabled={zoom <= ZOOM_MIN} onClick={() => setZoom(stepZoom(zoom, -1))}>
            −
          </button>
          <span className="w-14 text-center text-sm">{Math.round(zoom * 100)}%</span>
          <button type="button" className={DARK_BUTTON} aria-label={t("Aumentar zoom")} disabled={zoom >= ZOOM_MAX} onClick={() => setZoom(stepZoom(zoom, 1))}>
            +
          </button>
          {canFullscreen && (
            <button type="button" className={DARK_BUTTON} onClick={() => void surface.current?.requestFullscreen().catch(() => undefined)}>
              {t("Tela cheia")}
            </button>
          )}
          <span className="ml-auto" />
          <button type="button" className={DARK_BUTTON} disabled={page === 0} onClick={() => go(page - 1)}>
            {t("Página anterior")}
          </button>
          <button type="button" className={DARK_BUTTON} disabled={page >= pictures.length - 1} onClick={() => go(page + 1)}>
            {t("Próxima página")}
          </button>
          <button type="button" className={DARK_BUTTON} onClick={onClose}>
            {t("Fechar")}
          </button>
        </div>
        <div ref={strip} className="flex gap-2 overflow-auto">
          {pictures.map((address, i) => (
            <ArtPicture key={`${i}-${address.slice(-24)}`} address={address} alt={t("{i} / {n}", { i: i + 1, n: pictures.length })} className="w-auto shrink-0 object-contain" style={{ height: `${72 * zoom}vh` }} />
          ))}
        </div>
        <div className="flex gap-1 overflow-x-auto">
          {pictures.map((address, i) => (
            <button key={`${i}-${address.slice(-24)}`} type="button" aria-label={t("{i} / {n}", { i: i + 1, n: pictures.length })} className={`shrink-0 rounded border-2 ${i === page ? "border-violet-500" : "border-transparent"}`} onClick={() => go(i)}>
              <ArtPicture address={address} alt="" className="h-12 w-12 object-cover" />
            </button>
          ))}
        </div>
      </div>
    </Dialog>
  );
}
