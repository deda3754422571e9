import { useEffect, useMemo, useState } from "react";
import { errorText } from "../../core/http/errorText";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { errorTextClass, inputClass, primaryButtonClass, secondaryButtonClass } from "../../core/ui/styles";
import { checkSlideReviews, type FeedPost, type SlideDraft } from "./model";
import type { SlideReviewSent } from "./types";

export type ReviewEvent =
  | { type: "approve"; task: FeedPost }
  | { type: "changes"; task: FeedPost; text: string; imageFile?: File }
  | { type: "slideReviews"; task: FeedPost; reviews: SlideReviewSent[] };

/** Called with a review; may answer with the updated post. */
export type ReviewHandler = (event: ReviewEvent) => Promise<FeedPost | void | undefined>;

const TEXT_LIMIT = 1800;

/** Approve, ask for a change (text and one image), or review a carousel piece by piece. */
export function ReviewActions({ post, pictures, storyMode, onReview, onUpdated }: { post: FeedPost; pictures: string[]; storyMode: boolean; onReview: ReviewHandler; onUpdated: (post: FeedPost) => void }) {
  const t = useTranslate();
  const [busy, setBusy] = useState<"approve" | "changes" | "slides" | undefined>(undefined);
  const [notice, setNotice] = useState<{ ok: boolean; text: string } | undefined>(undefined);
  const [changesOpen, setChangesOpen] = useState(false);
  const [text, setText] = useState("");
  const [file, setFile] = useState<File | undefined>(undefined);

  const [drafts, setDrafts] = useState<SlideDraft[]>(() => pictures.map(() => ({ status: "approved", comment: "" })));
  const carousel = !storyMode && pictures.length > 1;
  const changeCount = drafts.filter((d) => d.status === "change").length;

  const preview = useMemo(() => (file ? URL.createObjectURL(file) : undefined), [file]);
  // The object address of a replaced or removed attachment is released.
  useEffect(
    () => () => {
      if (preview) URL.revokeObjectURL(preview);
    },
    [preview],
  );

  async function run(kind: "approve" | "changes" | "slides", event: ReviewEvent, success: string, failure: string) {
    setBusy(kind);
    setNotice(undefined);
    try {
      const updated = await onReview(event);
      if (updated) onUpdated(updated);
      setNotice({ ok: true, text: success });
      return true;
    } catch (error) {
      setNotice({ ok: false, text: errorText(error, failure) });
      return false;
    } finally {
      setBusy(undefined);
    }
  }

  async function sendChanges() {
    if (text.trim() === "") return setNotice({ ok: false, text: t("Escreva o que precisa ser alterado.") });
    const event: ReviewEvent = file ? { type: "changes", task: post, text: text.trim(), imageFile: file } : { type: "changes", task: post, text: text.trim() };
    if (await run("changes", event, t("Pedido de alteração enviado."), t("Não foi possível solicitar a alteração."))) {
      setText("");
      setFile(undefined);
    }
  }

  async function sendSlides() {
    const check = checkSlideReviews(drafts);
    if (!check.ok) return setNotice({ ok: false, text: t("Escreva o ajuste da peça {i}.", { i: check.missing }) });
    const success = check.changes === 0 ? t("Todas as peças aprovadas.") : t("{k} peça(s) enviada(s) para ajuste; o restante aprovado.", { k: check.changes });
    await run("slides", { type: "slideReviews", task: post, reviews: check.reviews }, success, t("Não foi possível enviar a revisão."));
  }

  return (
    <div className="space-y-3 border-t border-neutral-200 pt-3 text-sm dark:border-neutral-800" data-testid="review-actions">
      <div>
        <button type="button" className={`${primaryButtonClass} w-full`} disabled={busy !== undefined} onClick={() => void run("approve", { type: "approve", task: post }, t("Post aprovado."), t("Não foi possível aprovar o post."))}>
          {busy === "approve" ? t("Aprovando...") : t("Aprovar post")}
        </button>
        <p className="mt-1 text-xs text-neutral-500">{t("Enviar para concluído")}</p>
      </div>
      <div className="space-y-2">
        <button type="button" className={`${secondaryButtonClass} w-full`} onClick={() => setChangesOpen((open) => !open)}>
          {t("Solicitar alteração")}
        </button>
        <p className="text-xs text-neutral-500">{t("Enviar comentário e anexo")}</p>
        {changesOpen && (
          <div className="space-y-2">
            <textarea className={inputClass} rows={3} maxLength={TEXT_LIMIT} value={text} placeholder={t("Descreva o ajuste para a equipe...")} onChange={(event) => setText(event.target.value)} />
            {preview ? (
              <div className="flex items-center gap-2">
                <img src={preview} alt="" className="h-12 w-12 rounded object-cover" />
                <button type="button" className="text-xs text-red-700" onClick={() => setFile(undefined)}>
                  {t("Remover anexo")}
                </button>
              </div>
            ) : (
              <label className="block cursor-pointer text-xs text-violet-700">
                {t("Anexar imagem")}
                <input type="file" accept="image/*" className="sr-only" onChange={(event) => setFile(event.target.files?.[0])} />
              </label>
            )}
            <button type="button" className={primaryButtonClass} disabled={busy !== undefined} onClick={() => void sendChanges()}>
              {busy === "changes" ? t("Enviando...") : t("Enviar alteração")}
            </button>
          </div>
        )}
      </div>
      {carousel && (
        <div className="space-y-2">
          <p className="font-medium">{t("Revisar peça por peça")}</p>
          <p className="text-xs text-neutral-500">
            {changeCount === 0 ? t("Aprove ou peça ajuste em cada uma das {n}", { n: pictures.length }) : t("{k} de {n} p/ ajuste", { k: changeCount, n: pictures.length })}
          </p>
          <ul className="space-y-2">
            {drafts.map((draft, i) => {
              const set = (change: Partial<SlideDraft>) => setDrafts((all) => all.map((d, j) => (j === i ? { ...d, ...change } : d)));
              return (
                <li key={i} className="space-y-1">
                  <span className="mr-2">{t("Página {i}", { i: i + 1 })}</span>
                  <button type="button" aria-pressed={draft.status === "approved"} className="mr-1 rounded border px-1.5 text-xs aria-pressed:bg-emerald-100" onClick={() => set({ status: "approved" })}>
                    {t("✓ OK")}
                  </button>
                  <button type="button" aria-pressed={draft.status === "change"} className="rounded border px-1.5 text-xs aria-pressed:bg-amber-100" onClick={() => set({ status: "change" })}>
                    {t("✎ Ajuste")}
                  </button>
                  {draft.status === "change" && (
                    <textarea className={inputClass} rows={2} maxLength={TEXT_LIMIT} value={draft.comment} placeholder={t("O que ajustar na página {i}?", { i: i + 1 })} onChange={(event) => set({ comment: event.target.value })} />
                  )}
                </li>
              );
            })}
          </ul>
          <button type="button" className={primaryButtonClass} disabled={busy !== undefined} onClick={() => void sendSlides()}>
            {busy === "slides" ? t("Enviando…") : changeCount === 0 ? t("Aprovar todas as peças") : t("Enviar revisão ({k} p/ ajuste)", { k: changeCount })}
          </button>
        </div>
      )}
      {notice && (
        <p role={notice.ok ? "status" : "alert"} className={notice.ok ? "text-emerald-700" : errorTextClass}>
          {notice.text}
        </p>
      )}
    </div>
  );
}
