import { useEffect, useState } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { driveDownloadAddress, driveThumbnailAddress, isDriveLink } from "../../../core/storage/drive";
import { copyImageToClipboard, saveFile } from "../../../core/storage/images";
import { imageAddress } from "../../../core/ui/imageAddress";
import type { BriefingImage } from "../../tasks/api";

const COPIED_MS = 1500;

function canCopyImages(): boolean {
  return typeof ClipboardItem !== "undefined" && typeof navigator !== "undefined" && Boolean(navigator.clipboard?.write);
}

/** "Imagens do briefing": the client's references, to download or copy. */
export function BriefingImages({ images }: { images: readonly BriefingImage[] }) {
  const t = useTranslate();
  const shown = images.flatMap((image) => {
    const source = isDriveLink(image.url) ? driveThumbnailAddress(image.url) : image.url;
    const src = imageAddress(source);
    return src ? [{ image, src }] : [];
  });
  if (shown.length === 0) return null;
  return (
    <section data-testid="briefing-images">
      <h4 className="text-sm font-semibold text-neutral-800 dark:text-neutral-100">
        {t("Imagens do briefing")} <span className="font-normal text-neutral-500">{t("· referências do cliente")}</span>
      </h4>
      <ul className="mt-2 grid grid-cols-2 gap-2 sm:grid-cols-3">
        {shown.map(({ image, src }, i) => (
          <ImageTile key={`${i}-${image.url.slice(0, 64)}`} image={image} src={src} />
        ))}
      </ul>
    </section>
  );
}

function ImageTile({ image, src }: { image: BriefingImage; src: string }) {
  const t = useTranslate();
  const [mark, setMark] = useState<"copied" | "failed" | undefined>();
  useEffect(() => {
    if (mark !== "copied") return;
    const timer = setTimeout(() => setMark(undefined), COPIED_MS);
    return () => clearTimeout(timer);
  }, [mark]);

  const original = image.downloadUrl || image.url;
  const download = isDriveLink(original) ? driveDownloadAddress(original) : original;
  const name = image.name || "imagem";
  const button = "rounded px-1.5 py-0.5 text-xs font-medium text-violet-700 hover:bg-violet-50 dark:text-violet-300 dark:hover:bg-violet-900/30";
  return (
    <li className="overflow-hidden rounded-lg border border-neutral-200 dark:border-neutral-700">
      <img src={src} alt={name} className="aspect-square w-full object-cover" loading="lazy" />
      <div className="flex flex-wrap items-center gap-1 p-1">
        <button type="button" className={button} onClick={() => saveFile(download, name)}>
          {t("Baixar")}
        </button>
        {canCopyImages() && (
          <button
            type="button"
            className={button}
            onClick={() =>
              copyImageToClipboard(image.url).then(
                () => setMark("copied"),
                () => setMark("failed"),
              )
            }
          >
            {mark === "copied" ? t("Copiado") : t("Copiar imagem")}
          </button>
        )}
      </div>
      {mark === "failed" && <p className="px-1 pb-1 text-xs text-red-600 dark:text-red-400">{t("Não deu para copiar esta imagem. Baixe e cole manualmente.")}</p>}
    </li>
  );
}
