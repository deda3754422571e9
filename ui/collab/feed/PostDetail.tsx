import { useEffect, useState } from "react";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { AppLink } from "../../core/shell/AppLink";
import { inputClass, primaryButtonClass, secondaryButtonClass } from "../../core/ui/styles";
import { formatDate, tasksApi } from "../../work/tasks";
import { Carousel } from "./Carousel";
import { generatedCaption, isReel, newPin, picturesOf, storyCoverOf, PIN_TEXT_LIMIT, type FeedPost, type ShownProfile } from "./model";
import { ReviewActions, type ReviewHandler } from "./ReviewActions";
import { Dialog } from "../../core/ui/Dialog";
import { imageAddress } from "../../core/ui/imageAddress";
import { useScrollLock } from "./useScrollLock";
import type { FeedPin } from "./types";

export interface PostDetailProps {
  post: FeedPost;
  profile: ShownProfile;
  /** "/board" link to the card, when the page offers it. */
  boardLink?: string;
  onReview?: ReviewHandler;
  commenter?: { name: string; avatar?: string | null };
  /** Without it the comments live only while the viewer is open. */
  onPinsChange?: (pins: FeedPin[]) => void;
  pins?: FeedPin[];
  storyMode?: boolean;
  onClose: () => void;
}

/** The post viewer shared by the pages that show posts: pictures, comments on the art, caption and review. */
export function PostDetail({ post: given, profile, boardLink, onReview, commenter, onPinsChange, pins: givenPins, storyMode = false, onClose }: PostDetailProps) {
  const t = useTranslate();
  const [post, setPost] = useState(given);
  const [fetchedStory, setFetchedStory] = useState<string[] | undefined>(undefined);
  const [index, setIndex] = useState(0);
  const [commenting, setCommenting] = useState(false);
  const [pins, setPins] = useState<FeedPin[]>(givenPins ?? []);
  const [draft, setDraft] = useState<{ x: number; y: number; text: string } | undefined>(undefined);
  useScrollLock();

  // Story art is left out of list answers; the single task carries it.
  const needsStory = storyMode && !(post.storyImages && post.storyImages.length > 0);
  useEffect(() => {
    if (!needsStory) return;
    let live = true;
    tasksApi.getTask(post.id).then(
      (record) => {
        const images = record.meta?.storyImages;
        if (live && Array.isArray(images)) setFetchedStory(images.filter((i): i is string => typeof i === "string"));
      },
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [needsStory, post.id]);

  const storyPictures = post.storyImages && post.storyImages.length > 0 ? post.storyImages : fetchedStory && fetchedStory.length > 0 ? fetchedStory : [storyCoverOf(post)].filter((p): p is string => !!p);
  const pictures = (storyMode ? storyPictures : picturesOf(post)).flatMap((address) => imageAddress(address) ?? []);
  const video = !storyMode ? imageAddress(post.reelVideoUrl) : undefined;
  const poster = pictures[0]?.startsWith("data:") ? pictures[0] : undefined;
  const caption = post.caption?.trim() || post.briefing?.trim() || generatedCaption(post.title, post.clients, t("Novidade chegando"));

  function savePin() {
    if (!draft || draft.text.trim() === "") return;
    const next = [...pins, newPin(pins, index, draft.x, draft.y, commenter?.name || t("Você"), commenter?.avatar, draft.text.trim())];
    setPins(next);
    setDraft(undefined);
    onPinsChange?.(next);
  }
  function removePin(id: string) {
    const next = pins.filter((pin) => pin.id !== id);
    setPins(next);
    onPinsChange?.(next);
  }

  const here = pins.filter((pin) => pin.img === index);
  const overlay = (
    <>
      {here.map((pin) => (
        <span key={pin.id} className="group absolute -translate-x-1/2 -translate-y-1/2" style={{ left: `${pin.x * 100}%`, top: `${pin.y * 100}%` }}>
          <span className="flex h-6 w-6 items-center justify-center rounded-full border-2 border-white bg-violet-600 text-[10px] font-bold text-white">{(pin.author[0] ?? "?").toUpperCase()}</span>
          <span className="absolute left-7 top-0 hidden w-48 rounded bg-white p-2 text-xs text-neutral-900 shadow group-hover:block">
            <strong>{pin.author}</strong>: {pin.text}
          </span>
        </span>
      ))}
      {draft && (
        <div className="absolute z-10 w-56 space-y-1 rounded bg-white p-2 shadow" style={{ left: `${Math.min(draft.x, 0.6) * 100}%`, top: `${Math.min(draft.y, 0.7) * 100}%` }} onClick={(event) => event.stopPropagation()}>
          <textarea autoFocus className={inputClass} rows={2} maxLength={PIN_TEXT_LIMIT} value={draft.text} placeholder={t("Escreva seu comentário nesta posição...")} onChange={(event) => setDraft({ ...draft, text: event.target.value })} />
          <div className="flex justify-end gap-1">
            <button type="button" className={secondaryButtonClass} onClick={() => setDraft(undefined)}>
              {t("Cancelar")}
            </button>
            <button type="button" className={primaryButtonClass} onClick={savePin}>
              {t("Comentar")}
            </button>
          </div>
        </div>
      )}
    </>
  );

  return (
    <Dialog title={post.title} hideTitle onClose={onClose} panelClassName="w-full max-w-4xl overflow-hidden rounded-xl bg-white dark:bg-neutral-950">
      <div className="flex max-h-[90vh] flex-col overflow-y-auto md:flex-row" data-testid="post-detail">
        <div className="flex-1 space-y-2 p-3">
          {video ? (
            <video src={video} poster={poster} controls className="aspect-square w-full bg-black" />
          ) : pictures.length > 0 ? (
            <Carousel pictures={pictures} index={Math.min(index, pictures.length - 1)} onIndex={setIndex} dragEnabled={!commenting} overlay={overlay} onPictureClick={commenting ? (x, y) => setDraft({ x, y, text: "" }) : undefined} />
          ) : (
            <div className="flex aspect-square items-center justify-center bg-neutral-100 text-sm text-neutral-500 dark:bg-neutral-900">{post.title}</div>
          )}
          {!video && pictures.length > 0 && (
            <button type="button" aria-pressed={commenting} className={secondaryButtonClass} onClick={() => setCommenting((on) => !on)}>
              {commenting ? t("Comentando") : t("Comentar")}
            </button>
          )}
          {pins.length > 0 && (
            <section className="space-y-1 text-sm">
              <p className="font-medium">{t("Comentários na arte ({n})", { n: pins.length })}</p>
              <ul className="space-y-1">
                {pins.map((pin) => (
                  <li key={pin.id} className="flex items-start gap-2">
                    <span className="font-medium">{pin.author}</span>
                    {pictures.length > 1 && <span className="text-xs text-neutral-500">{t("imagem {i}", { i: pin.img + 1 })}</span>}
                    <span className="flex-1">{pin.text}</span>
                    <button type="button" aria-label={t("Remover comentário")} className="text-xs text-red-700" onClick={() => removePin(pin.id)}>
                      ✕
                    </button>
                  </li>
                ))}
              </ul>
            </section>
          )}
        </div>
        <aside className="w-full space-y-3 border-l border-neutral-200 p-4 text-sm md:w-80 dark:border-neutral-800">
          <p className="flex items-center gap-2">
            {imageAddress(profile.picture) ? <img src={imageAddress(profile.picture)} alt="" className="h-8 w-8 rounded-full object-cover" /> : <span className="flex h-8 w-8 items-center justify-center rounded-full bg-neutral-200 font-semibold dark:bg-neutral-800">{(profile.name[0] ?? "?").toUpperCase()}</span>}
            <span>
              <span className="block font-semibold">{profile.handle}</span>
              <span className="block text-xs text-neutral-500">{profile.name}</span>
            </span>
          </p>
          <p className="flex gap-1 text-xs">
            {post.pinned && <span className="rounded bg-neutral-100 px-1.5 dark:bg-neutral-800">{t("Fixado")}</span>}
            {storyMode ? <span className="rounded bg-pink-100 px-1.5 text-pink-800">{t("Story")}</span> : isReel(post) && <span className="rounded bg-neutral-100 px-1.5 dark:bg-neutral-800">{t("▷ Reel")}</span>}
          </p>
          <p className="whitespace-pre-line" data-testid="post-caption">
            {caption}
          </p>
          <p className="text-xs text-neutral-500">
            {formatDate(post.date)}
            {post.postTime ? ` · ${post.postTime}` : ""}
          </p>
          {boardLink && (
            <AppLink href={boardLink} className="text-violet-700 hover:underline">
              {t("Abrir card no Kanban")}
            </AppLink>
          )}
          {onReview && <ReviewActions key={post.id} post={post} pictures={pictures} storyMode={storyMode} onReview={onReview} onUpdated={setPost} />}
        </aside>
      </div>
    </Dialog>
  );
}
