import { useTranslate } from "../../core/i18n/LocaleProvider";
import { ExternalLinkModal } from "../../core/shell/ExternalLinkModal";
import { formatDate } from "../../work/tasks";
import { Dialog } from "../../core/ui/Dialog";
import { imageAddress } from "../../core/ui/imageAddress";
import { useScrollLock } from "./useScrollLock";
import type { InstagramMedia } from "./types";

/** A published Instagram item, large, with its caption and a way out to Instagram. */
export function MediaViewer({ media, handle, name, onClose }: { media: InstagramMedia; handle: string; name: string; onClose: () => void }) {
  const t = useTranslate();
  useScrollLock();
  const picture = imageAddress(media.mediaType === "VIDEO" ? media.thumbnailUrl || media.mediaUrl : media.mediaUrl || media.thumbnailUrl);
  const shownHandle = handle.replace(/^@+/, "");
  return (
    <Dialog title={media.caption || t("Publicado")} hideTitle onClose={onClose} panelClassName="w-full max-w-3xl overflow-hidden rounded-xl bg-white dark:bg-neutral-950">
      <div className="flex max-h-[90vh] flex-col md:flex-row" data-testid="media-viewer">
        <div className="relative flex-1 bg-black">
          {picture && <img src={picture} alt="" className="h-full max-h-[80vh] w-full object-contain" />}
          {media.mediaType === "VIDEO" && <span className="absolute left-2 top-2 rounded bg-black/60 px-1.5 text-xs text-white">{t("▷ Reel")}</span>}
        </div>
        <aside className="w-full space-y-2 p-4 text-sm md:w-72">
          <p className="font-semibold">
            {shownHandle || t("perfil")}
            {name && name !== shownHandle && <span className="font-normal text-neutral-500"> · {name}</span>}
          </p>
          <p className="text-xs uppercase text-emerald-700">{t("Publicado")}</p>
          <p className="whitespace-pre-line">{media.caption || t("(sem legenda)")}</p>
          <p className="text-xs text-neutral-500">{formatDate(media.timestamp)}</p>
          <ExternalLinkModal href={media.permalink} className="text-sm font-medium text-violet-700 hover:underline disabled:opacity-50">
            {t("Abrir no Instagram ↗")}
          </ExternalLinkModal>
        </aside>
      </div>
    </Dialog>
  );
}
