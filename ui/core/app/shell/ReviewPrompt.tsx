import { useState } from "react";
import { errorText } from "../../http/errorText";
import { useTranslate } from "../../i18n/LocaleProvider";
import { Dialog } from "../../ui/Dialog";
import { shellApi } from "./shellApi";
import { canSendReview, COMMENT_MAX, ROLE_MAX, snoozeReview, starHint } from "./reviewModel";

interface ReviewPromptProps {
  workspaceId: string;
  workspaceName: string | undefined;
  suggestedRole: string | undefined;
  onClose: () => void;
}

/** "Como está sendo sua experiência?": stars, a comment and the user's function. */
export function ReviewPrompt({ workspaceId, workspaceName, suggestedRole, onClose }: ReviewPromptProps) {
  const t = useTranslate();
  const [stars, setStars] = useState(0);
  const [preview, setPreview] = useState(0);
  const [comment, setComment] = useState("");
  const [role, setRole] = useState(suggestedRole ?? "");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState("");

  function later() {
    if (busy) return;
    snoozeReview(workspaceId, Date.now());
    onClose();
  }

  async function send() {
    setBusy(true);
    setError("");
    try {
      await shellApi.sendReview({ workspaceId, stars, comment: comment.trim(), role: role.trim() });
      onClose();
    } catch (caught) {
      setError(errorText(caught, t("Falha ao enviar.")));
      setBusy(false);
    }
  }

  const shown = preview || stars;
  return (
    <Dialog title={t("Como está sendo sua experiência?")} onClose={later}>
      <p className="text-sm text-neutral-600 dark:text-neutral-300">
        {workspaceName
          ? t("Você já usa o Talvora em {ws} há uma semana. Conta pra gente o que achou?", { ws: workspaceName })
          : t("Você já usa o Talvora há uma semana. Conta pra gente o que achou?")}
      </p>
      <div className="flex gap-1" onMouseLeave={() => setPreview(0)}>
        {[1, 2, 3, 4, 5].map((value) => (
          <button key={value} type="button" aria-label={t("estrela")} aria-pressed={value <= stars} onMouseEnter={() => setPreview(value)} onClick={() => setStars(value)} className={`text-2xl ${value <= shown ? "text-amber-400" : "text-neutral-300"}`}>
            ★
          </button>
        ))}
      </div>
      <p className="text-sm text-neutral-500">{t(starHint(shown))}</p>
      <textarea value={comment} maxLength={COMMENT_MAX} onChange={(event) => setComment(event.target.value)} placeholder={t("Escreva um comentário sobre o sistema…")} className="h-24 w-full rounded-md border border-neutral-300 p-2 text-sm dark:border-neutral-700 dark:bg-neutral-800" />
      <label className="block space-y-1 text-sm">
        <span className="font-medium">{t("Sua função")}</span>
        <input value={role} maxLength={ROLE_MAX} onChange={(event) => setRole(event.target.value)} placeholder={t("Ex.: Designer, Diretora de criação, Social media…")} className="w-full rounded-md border border-neutral-300 p-2 text-sm dark:border-neutral-700 dark:bg-neutral-800" />
      </label>
      <p className="text-xs text-neutral-500">{t("Seu depoimento (nome, foto e função) pode aparecer no nosso site após aprovação da nossa equipe.")}</p>
      {error && <p className="text-sm text-red-600">{error}</p>}
      <div className="flex justify-end gap-2">
        <button type="button" onClick={later} disabled={busy} className="rounded-md border border-neutral-300 px-3 py-1.5 text-sm dark:border-neutral-700">
          {t("Avaliar depois")}
        </button>
        <button type="button" onClick={() => void send()} disabled={busy || !canSendReview(stars, comment)} className="rounded-md bg-violet-600 px-3 py-1.5 text-sm font-medium text-white hover:bg-violet-700 disabled:opacity-50">
          {busy ? t("Enviando…") : t("Enviar avaliação")}
        </button>
      </div>
    </Dialog>
  );
}
