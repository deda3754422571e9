import { useEffect, useRef, useState, type DragEvent } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { useLatest } from "../../../core/state/useLatest";
import type { BoardTask } from "../../tasks/convert";
import { useDetail } from "../context";
import { ArtPicture } from "./ArtPicture";
import { downloadPicture, imageFiles, readAsDataUrl } from "./files";
import { feedArtHeading, moveItem, offersAddTile } from "./rules";
import { CarouselViewer, SingleViewer } from "./viewers";

export type ArtKind = "feed" | "story";

/** PENDING_MS: how long an "Enviando…" tile shows for each file being read. */
const PENDING_MS = 1200;

/** The pictures of one art list; the feed falls back to an older task's single picture. */
export function artList(task: BoardTask, kind: ArtKind): string[] {
  if (kind === "story") return task.storyImages ?? [];
  if (task.images && task.images.length > 0) return task.images;
  return task.imageUrl ? [task.imageUrl] : [];
}

const TILE_BUTTON = "rounded bg-black/60 px-1.5 py-0.5 text-[11px] text-white hover:bg-black/80 disabled:opacity-40";

/** One art list of the card: the feed carousel or the story pictures. */
export function ArtSection({ kind }: { kind: ArtKind }) {
  const t = useTranslate();
  const detail = useDetail();
  const latest = useLatest(detail);
  const { task, slideReviews } = detail;
  const pictures = artList(task, kind);
  const field = kind === "feed" ? "images" : "storyImages";
  const [pending, setPending] = useState<number[]>([]);
  const [armed, setArmed] = useState(false);
  const [dragFrom, setDragFrom] = useState<number | null>(null);
  const [single, setSingle] = useState<number | null>(null);
  const [carousel, setCarousel] = useState(false);
  const section = useRef<HTMLElement>(null);
  const picker = useRef<HTMLInputElement>(null);
  const timers = useRef(new Set<ReturnType<typeof setTimeout>>());
  const nextPending = useRef(0);

  useEffect(() => {
    const running = timers.current;
    return () => running.forEach(clearTimeout);
  }, []);

  function save(list: string[], action: string) {
    latest.current.update({ [field]: list }, action);
  }

  async function add(given: Iterable<File> | ArrayLike<File> | null | undefined) {
    const files = imageFiles(given);
    if (files.length === 0) return;
    const ids = files.map(() => nextPending.current++);
    setPending((shown) => [...shown, ...ids]);
    const timer = setTimeout(() => {
      timers.current.delete(timer);
      setPending((shown) => shown.filter((id) => !ids.includes(id)));
    }, PENDING_MS);
    timers.current.add(timer);
    const read = await Promise.allSettled(files.map(readAsDataUrl));
    const added = read.flatMap((result) => (result.status === "fulfilled" ? [result.value] : []));
    if (added.length === 0) return;
    const n = added.length;
    const action =
      kind === "feed" ? (n === 1 ? t("Imagem anexada") : t("{n} imagens anexadas", { n })) : n === 1 ? t("Arte de Story anexada") : t("{n} artes de Story anexadas", { n });
    // The list as it is now: another add may have finished while these files were read.
    save([...artList(latest.current.task, kind), ...added], action);
  }

  function reorder(from: number, to: number) {
    if (from === to) return;
    save(moveItem(pictures, from, to), kind === "feed" ? t("Ordem do carrossel alterada") : t("Ordem dos Stories alterada"));
  }

  function remove(index: number) {
    save(
      pictures.filter((_, i) => i !== index),
      kind === "feed" ? t("Imagem removida") : t("Arte de Story removida"),
    );
  }

  function onSectionDrop(event: DragEvent) {
    // A drop is a page event: without this the window would open the file.
    event.preventDefault();
    if (dragFrom !== null) {
      setDragFrom(null);
      return;
    }
    void add(event.dataTransfer.files);
  }

  function arm(target: EventTarget) {
    // Controls and the viewers opened from here do their own thing; the dialog around the section does not count.
    const control = target instanceof Element ? target.closest("button, a, input, li, [role=dialog]") : null;
    if (control && section.current?.contains(control)) return;
    setArmed(true);
    section.current?.focus();
  }

  const heading = feedArtHeading(task.format);
  const title = kind === "story" ? t("Arte do Story") : heading.titled ? t("Arte — {fmts}", { fmts: heading.feedFormats.join(", ") }) : t("Arquivos do carrossel");
  const hint =
    kind === "story"
      ? t("Formato 9:16 (vertical) — sequência na ordem. O Story NÃO entra no Feed Preview.")
      : heading.hint === "reel"
        ? t("A 1ª imagem é a CAPA do Reels (vai pro feed). O vídeo vai na seção abaixo.")
        : heading.hint === "story"
          ? t("Só esta arte vai pro Feed Preview (a capa é a 1ª).")
          : t("Envie cada página separadamente.");
  const tileShape = kind === "story" ? "aspect-[9/16]" : "aspect-square";

  return (
    <section
      ref={section}
      tabIndex={-1}
      data-testid={`art-${kind}`}
      aria-label={title}
      className={`space-y-2 rounded-lg border p-3 outline-none ${armed ? "border-violet-500 ring-2 ring-violet-300" : "border-neutral-200 dark:border-neutral-800"}`}
      onClick={(event) => arm(event.target)}
      onBlur={(event) => {
        if (!event.currentTarget.contains(event.relatedTarget)) setArmed(false);
      }}
      onKeyDown={(event) => {
        if (armed && event.key === "Escape") {
          event.stopPropagation();
          setArmed(false);
        }
      }}
      onPaste={(event) => {
        if (!armed) return;
        const files = imageFiles(event.clipboardData.files);
        if (files.length === 0) return;
        event.preventDefault();
        setArmed(false);
        void add(files);
      }}
      onDragOver={(event) => event.preventDefault()}
      onDrop={onSectionDrop}
    >
      <header className="flex items-baseline justify-between gap-2">
        <h4 className="text-sm font-semibold">{title}</h4>
        {kind === "feed" && <span className="text-xs text-neutral-500">{t("{n} de 10", { n: pictures.length })}</span>}
      </header>
      <p className="text-xs text-neutral-500">{hint}</p>
      {armed && <p className="text-xs font-medium text-violet-700 dark:text-violet-300">{t("Pronto — cole a arte com Ctrl+V (ou Esc para cancelar).")}</p>}
      <ul className="grid grid-cols-3 gap-2 sm:grid-cols-4">
        {pictures.map((address, i) => {
          const review = kind === "feed" ? slideReviews[i] : undefined;
          const ring = review?.status === "change" ? "ring-2 ring-red-500" : review?.status === "approved" ? "ring-2 ring-emerald-500" : "";
          const reviewText = review?.status === "change" ? review.comment || t("Cliente pediu ajuste nesta peça") : review?.status === "approved" ? t("Peça aprovada pelo cliente") : undefined;
          return (
            <li
              key={`${i}-${address.slice(-24)}`}
              className={`group relative overflow-hidden rounded-md bg-neutral-100 dark:bg-neutral-800 ${tileShape} ${ring} ${dragFrom === i ? "opacity-50" : ""}`}
              draggable
              title={reviewText}
              data-testid="art-tile"
              onDragStart={(event) => {
                setDragFrom(i);
                event.dataTransfer.effectAllowed = "move";
              }}
              onDragEnd={() => setDragFrom(null)}
              onDragOver={(event) => event.preventDefault()}
              onDrop={(event) => {
                if (dragFrom === null) return;
                event.preventDefault();
                event.stopPropagation();
                setDragFrom(null);
                reorder(dragFrom, i);
              }}
            >
              <button type="button" className="h-full w-full" aria-label={t("Ver imagem {n}", { n: i + 1 })} onClick={() => setSingle(i)}>
                <ArtPicture address={address} alt={t("Imagem {n}", { n: i + 1 })} className="h-full w-full object-cover" />
              </button>
              {kind === "feed" && i === 0 && <span className="absolute left-1 top-1 rounded bg-violet-600 px-1.5 py-0.5 text-[10px] font-bold uppercase text-white">{t("Capa")}</span>}
              {review?.status === "change" && <span className="absolute right-1 top-1 rounded bg-red-600 px-1.5 py-0.5 text-[10px] font-bold text-white">{t("ajuste")}</span>}
              {review?.status === "approved" && (
                <span className="absolute right-1 top-1 rounded-full bg-emerald-600 px-1.5 text-[11px] text-white" aria-label={t("Peça aprovada pelo cliente")}>
                  ✓
                </span>
              )}
              <div className="absolute inset-x-1 bottom-1 flex flex-wrap justify-center gap-1 opacity-0 transition group-focus-within:opacity-100 group-hover:opacity-100">
                <button type="button" className={TILE_BUTTON} aria-label={t("Mover para a esquerda")} disabled={i === 0} onClick={() => reorder(i, i - 1)}>
                  ←
                </button>
                <button type="button" className={TILE_BUTTON} aria-label={t("Mover para a direita")} disabled={i === pictures.length - 1} onClick={() => reorder(i, i + 1)}>
                  →
                </button>
                <button type="button" className={TILE_BUTTON} onClick={() => void downloadPicture(address, task.title, i + 1)}>
                  {t("Baixar")}
                </button>
                <button type="button" className={TILE_BUTTON} onClick={() => remove(i)}>
                  {t("Remover")}
                </button>
              </div>
            </li>
          );
        })}
        {pending.map((id) => (
          <li key={`pending-${id}`} className={`flex items-center justify-center rounded-md border border-dashed border-violet-400 text-xs text-violet-700 ${tileShape}`}>
            {t("Enviando…")}
          </li>
        ))}
        {offersAddTile(pictures.length, pending.length) && (
          <li className={pictures.length + pending.length === 0 ? "col-span-full" : tileShape}>
            <button
              type="button"
              className="flex h-full min-h-20 w-full items-center justify-center rounded-md border border-dashed border-neutral-300 p-2 text-center text-xs text-neutral-600 hover:border-violet-400 dark:border-neutral-700 dark:text-neutral-300"
              onClick={() => picker.current?.click()}
            >
              {pictures.length + pending.length === 0 ? t("Arraste ou clique para anexar imagens") : t("Adicionar")}
            </button>
          </li>
        )}
      </ul>
      <input
        ref={picker}
        type="file"
        accept="image/*"
        multiple
        hidden
        data-testid={`art-${kind}-picker`}
        onChange={(event) => {
          void add(event.target.files);
          event.target.value = "";
        }}
      />
      {pictures.length > 0 && (
        <footer className="flex items-center justify-between gap-2 text-xs text-neutral-500">
          <span>
            {t("{n} arquivos prontos", { n: pictures.length })} · {t("Ordem salva")}
          </span>
          <button type="button" className="font-medium text-violet-700 hover:underline dark:text-violet-300" onClick={() => setCarousel(true)}>
            {t("Ver carrossel")}
          </button>
        </footer>
      )}
      {single !== null && <SingleViewer pictures={pictures} start={single} title={task.title} onClose={() => setSingle(null)} />}
      {carousel && <CarouselViewer pictures={pictures} title={task.title} onClose={() => setCarousel(false)} />}
    </section>
  );
}
