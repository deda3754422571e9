import { useRef, useState } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { titleChange } from "../details/changes";

/**
 * The card's title; with `editable`, a click turns it into a field. Enter or
 * leaving keeps a trimmed, non-empty, changed title; Escape gives the old one back.
 */
export function TitleField({ title, editable, onCommit, className = "" }: { title: string; editable: boolean; onCommit: (title: string) => void; className?: string }) {
  const t = useTranslate();
  const [draft, setDraft] = useState<string | undefined>(undefined);
  // One edit ends once: Enter or Escape removes the field, and the blur that may follow must not end it again.
  const ended = useRef(false);
  const text = "text-xl font-semibold text-neutral-900 dark:text-neutral-50";

  if (!editable) return <p className={`${text} ${className}`}>{title}</p>;
  if (draft === undefined) {
    return (
      <button type="button" title={t("Clique para editar o título")} onClick={() => {
          ended.current = false;
          setDraft(title);
        }} className={`${text} ${className} text-left hover:underline`} data-testid="detail-title">
        {title}
      </button>
    );
  }
  const commit = () => {
    if (ended.current) return;
    ended.current = true;
    const next = titleChange(title, draft);
    setDraft(undefined);
    if (next !== undefined) onCommit(next);
  };
  return (
    <input
      autoFocus
      aria-label={t("Título")}
      value={draft}
      onChange={(event) => setDraft(event.target.value)}
      onBlur={commit}
      onKeyDown={(event) => {
        if (event.key === "Enter") {
          event.preventDefault();
          commit();
        } else if (event.key === "Escape") {
          event.stopPropagation();
          ended.current = true;
          setDraft(undefined);
        }
      }}
      className={`${text} ${className} w-full rounded-md border border-violet-400 bg-white px-2 py-0.5 outline-none dark:bg-neutral-900`}
      data-testid="detail-title-input"
    />
  );
}
