import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { readRichText, segmentLink, segmentText } from "../richText";
import { safeLinkUrl } from "../sanitize";
import { segmentLook } from "./layout";

/** A canonical rich text drawn read-only; links open in a new tab only when their address is safe. */
export function RichTextView({ value }: { value: unknown }) {
  const t = useTranslate();
  return (
    <>
      {readRichText(value).map((segment, index) => {
        const { className, style } = segmentLook(segment.annotations);
        const text = segmentText(segment);
        if (segment.type === "equation") {
          return (
            <code key={index} title={t("Equação (Notion)")} className={`font-mono ${className}`} style={style}>
              {text}
            </code>
          );
        }
        if (segment.type === "mention") {
          return (
            <span key={index} title={t("Menção (Notion)")} className={`text-neutral-500 ${className}`} style={style}>
              {text}
            </span>
          );
        }
        const href = safeLinkUrl(segmentLink(segment));
        if (href) {
          return (
            <a key={index} href={href} target="_blank" rel="noopener noreferrer" className={`text-violet-600 underline dark:text-violet-400 ${className}`} style={style}>
              {text}
            </a>
          );
        }
        return (
          <span key={index} className={className || undefined} style={style}>
            {text}
          </span>
        );
      })}
    </>
  );
}
