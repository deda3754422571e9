import { useState } from "react";
import { useLocale, useTranslate } from "../../../core/i18n/LocaleProvider";
import { useDetail } from "../context";
import { CAPTION_MAX, CAPTION_WARN_ABOVE, captionToSave, limitCaption } from "./caption";

const NUMBER_LOCALE = { pt: "pt-BR", en: "en-US", es: "es-ES" } as const;

/** "Legenda da postagem": saved when the field is left with a change. */
export function CaptionField() {
  const t = useTranslate();
  const { locale } = useLocale();
  const { task, canEdit, update } = useDetail();
  // The draft follows the card: another card (or a restored version) shows its own caption.
  const [draft, setDraft] = useState({ taskId: task.id, stored: task.caption ?? "", text: task.caption ?? "" });
  const current = draft.taskId === task.id && draft.stored === (task.caption ?? "") ? draft : { taskId: task.id, stored: task.caption ?? "", text: task.caption ?? "" };
  const length = current.text.length;
  return (
    <section>
      <label className="flex items-baseline justify-between text-sm font-semibold text-neutral-800 dark:text-neutral-100">
        {t("Legenda da postagem")}
        <span className="text-xs font-normal text-neutral-500">{t("Será exibida no feed")}</span>
      </label>
      <textarea
        value={current.text}
        readOnly={!canEdit}
        maxLength={CAPTION_MAX}
        rows={4}
        onChange={(event) => setDraft({ ...current, text: limitCaption(event.target.value) })}
        onBlur={() => {
          const caption = captionToSave(task.caption, current.text);
          if (caption !== undefined && canEdit) update({ caption }, t("Legenda editada"));
        }}
        placeholder={t("A legenda que vai com o post (é o que o cliente vê ao abrir a publicação no feed).")}
        aria-label={t("Legenda da postagem")}
        className="mt-1 w-full resize-y rounded-md border border-neutral-300 bg-white px-3 py-2 text-sm text-neutral-900 outline-none focus:border-violet-500 dark:border-neutral-700 dark:bg-neutral-900 dark:text-neutral-100"
      />
      <p data-testid="caption-counter" className={`text-right text-xs ${length > CAPTION_WARN_ABOVE ? "font-semibold text-amber-600 dark:text-amber-400" : "text-neutral-500"}`}>
        {t("{n} / 2.200", { n: new Intl.NumberFormat(NUMBER_LOCALE[locale]).format(length) })}
      </p>
    </section>
  );
}
