import { useTranslate } from "../../core/i18n/LocaleProvider";
import { imageAddress } from "../../core/ui/imageAddress";
import { coverOf, isReel, picturesOf, tileLabel, type FeedPost } from "./model";
import type { InstagramMedia } from "./types";

const tileClass = "relative block aspect-square w-full overflow-hidden bg-neutral-100 text-left dark:bg-neutral-800";
const markClass = "rounded bg-black/60 px-1 text-[10px] font-semibold text-white";

/** A planned post in the grid: its cover, its state, and the pinned, carousel and reel marks. */
export function PostTile({ post, onOpen }: { post: FeedPost; onOpen: () => void }) {
  const t = useTranslate();
  const cover = imageAddress(coverOf(post));
  const label = t(tileLabel(post.status));
  return (
    <button type="button" className={tileClass} onClick={onOpen} data-testid="grid-post" data-post-id={post.id}>
      {cover ? (
        <img src={cover} alt={post.title} className="h-full w-full object-cover" />
      ) : (
        <span className="flex h-full w-full flex-col items-center justify-center gap-1 p-2 text-center text-xs">
          <span className="font-semibold uppercase text-neutral-700 dark:text-neutral-200">{label}</span>
          <span className="line-clamp-3">{post.title}</span>
        </span>
      )}
      {cover && <span className={`${markClass} absolute bottom-1 left-1`}>{label}</span>}
      <span className="absolute right-1 top-1 flex gap-1">
        {post.pinned && <span className={markClass}>{t("Fixado")}</span>}
        {picturesOf(post).length > 1 && <span className={markClass}>{t("Carrossel")}</span>}
        {isReel(post) && <span className={markClass}>{t("Reel")}</span>}
      </span>
    </button>
  );
}

/** A published Instagram item: its thumbnail, with a mark for video or album. */
export function MediaTile({ media, onOpen }: { media: InstagramMedia; onOpen: () => void }) {
  const t = useTranslate();
  const picture = imageAddress(media.thumbnailUrl || media.mediaUrl);
  const mark = media.mediaType === "VIDEO" ? "▷" : media.mediaType !== "IMAGE" ? "❐" : undefined;
  return (
    <button type="button" className={tileClass} onClick={onOpen} data-testid="grid-media" data-media-id={media.id}>
      {picture ? <img src={picture} alt={media.caption ?? ""} className="h-full w-full object-cover" /> : <span className="flex h-full items-center justify-center text-xs">{t("(sem legenda)")}</span>}
      {mark && <span className={`${markClass} absolute right-1 top-1`}>{mark}</span>}
    </button>
  );
}
