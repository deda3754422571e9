import { useRef, useState } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { useLatest } from "../../../core/state/useLatest";
import { uploadFile, type UploadableFile, type UploadResult } from "../../../core/storage/upload";
import { secondaryButtonClass } from "../../../core/ui/styles";
import { useDetail } from "../context";
import { REEL_ACCEPT, sendReel } from "./reel";

/** "Vídeo do Reels": the video goes to the workspace's storage, only its address to the card. */
export function ReelVideo({ upload = uploadFile }: { upload?: (workspaceId: string, file: UploadableFile) => Promise<UploadResult> }) {
  const t = useTranslate();
  const detail = useDetail();
  const latest = useLatest(detail);
  const { task, workspaceId } = detail;
  const [sending, setSending] = useState(false);
  const [message, setMessage] = useState<string | null>(null);
  const picker = useRef<HTMLInputElement>(null);

  async function send(file: File | undefined) {
    if (!file) return;
    setMessage(null);
    setSending(true);
    const outcome = await sendReel(file, workspaceId, upload);
    setSending(false);
    if (outcome.ok) latest.current.update({ reelVideoUrl: outcome.url }, t("Vídeo do Reels enviado"));
    else setMessage(outcome.translated ? outcome.message : t(outcome.message));
  }

  return (
    <section className="space-y-2 rounded-lg border border-neutral-200 p-3 dark:border-neutral-800" data-testid="reel-video">
      <h4 className="text-sm font-semibold">{t("Vídeo do Reels")}</h4>
      <p className="text-xs text-neutral-500">{t("MP4/MOV até 100 MB — vai pro armazenamento, não pro banco.")}</p>
      {task.reelVideoUrl ? (
        <div className="space-y-2">
          <video src={task.reelVideoUrl} controls className="max-h-80 w-full rounded bg-black" />
          <div className="flex gap-2">
            <a href={task.reelVideoUrl} target="_blank" rel="noopener noreferrer" className={secondaryButtonClass}>
              {t("Abrir/baixar vídeo")}
            </a>
            <button type="button" className={secondaryButtonClass} onClick={() => latest.current.update({ reelVideoUrl: null }, t("Vídeo do Reels removido"))}>
              {t("Remover vídeo")}
            </button>
          </div>
        </div>
      ) : (
        <button type="button" className={secondaryButtonClass} disabled={sending} onClick={() => picker.current?.click()}>
          {sending ? t("Enviando vídeo…") : t("Enviar vídeo")}
        </button>
      )}
      {sending && task.reelVideoUrl && <p className="text-xs text-neutral-500">{t("Enviando vídeo…")}</p>}
      {message && (
        <p role="alert" className="text-xs text-red-600 dark:text-red-400">
          {message}
        </p>
      )}
      <input
        ref={picker}
        type="file"
        accept={REEL_ACCEPT}
        hidden
        data-testid="reel-picker"
        onChange={(event) => {
          void send(event.target.files?.[0]);
          event.target.value = "";
        }}
      />
    </section>
  );
}
