import type { CSSProperties } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { useImageAddress } from "../../board/useImageAddress";

/**
 * One art picture: task art is fetched with the session (never a bare address),
 * and a picture that cannot be loaded reads "Indisponível".
 */
export function ArtPicture({ address, alt, className, style, onBox }: { address: string; alt: string; className?: string; style?: CSSProperties; onBox?: (img: HTMLImageElement | null) => void }) {
  const t = useTranslate();
  const [load, fail] = useImageAddress(address, true);
  if (load.state === "failed") {
    return (
      <div className={`flex items-center justify-center bg-neutral-100 text-xs text-neutral-500 dark:bg-neutral-800 ${className ?? ""}`} style={style} title={t("Imagem indisponível")}>
        {t("Indisponível")}
      </div>
    );
  }
  if (load.state !== "ready") return <div className={`animate-pulse bg-neutral-100 dark:bg-neutral-800 ${className ?? ""}`} style={style} />;
  return <img ref={onBox} src={load.src} alt={alt} className={className} style={style} onError={fail} draggable={false} />;
}
