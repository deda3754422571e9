import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { formatDate, typeLabel } from "../../tasks";
import { useDetail } from "../context";
import { firstClient } from "../opening";
import { StageMenu } from "./StageMenu";
import { TitleField } from "./TitleField";

/** A message over the tabs: red for a refused move or a failed save, amber for a warning. */
export type Notice = { tone: "error" | "warning"; text: string } | undefined;

interface HeaderProps {
  canEditTitle: boolean;
  expanded: boolean;
  onToggleExpanded: () => void;
  onClose: () => void;
  notice: Notice;
  onCloseNotice: () => void;
}

const BUTTON = "rounded-md px-2 py-1 text-sm text-neutral-700 hover:bg-neutral-100 dark:text-neutral-200 dark:hover:bg-neutral-800";

/** Title, stage, the card's line and the dialog's buttons. */
export function DetailHeader({ canEditTitle, expanded, onToggleExpanded, onClose, notice, onCloseNotice }: HeaderProps) {
  const t = useTranslate();
  const { task, update } = useDetail();
  return (
    <div className="space-y-2 border-b border-neutral-200 px-5 pb-3 pt-4 dark:border-neutral-800">
      <div className="flex flex-wrap items-start gap-3">
        <div className="min-w-0 flex-1 space-y-1">
          <TitleField title={task.title} editable={canEditTitle} onCommit={(title) => update({ title }, t("Título editado"))} />
          <p className="text-sm text-neutral-600 dark:text-neutral-300" data-testid="detail-subline">
            {typeLabel(task.type, t)} · {firstClient(task) ?? "—"} · {t("entrega")} {formatDate(task.date)}
          </p>
        </div>
        <StageMenu />
        <div className="flex items-center gap-1">
          <button type="button" className={BUTTON} onClick={onToggleExpanded} aria-pressed={expanded}>
            {expanded ? t("Sair da tela cheia") : t("Tela cheia")}
          </button>
          <span className="px-2 text-xs text-emerald-700 dark:text-emerald-400">{t("Salvo automaticamente")}</span>
          <button type="button" className={BUTTON}>
            {t("Opções")}
          </button>
          <button type="button" className={BUTTON} onClick={onClose}>
            {t("Fechar")}
          </button>
        </div>
      </div>
      {notice && (
        <div
          role={notice.tone === "error" ? "alert" : "status"}
          className={`flex items-center gap-2 rounded-md border px-3 py-2 text-sm ${
            notice.tone === "error" ? "border-red-300 bg-red-50 text-red-800 dark:border-red-800 dark:bg-red-950 dark:text-red-200" : "border-amber-300 bg-amber-50 text-amber-900 dark:border-amber-800 dark:bg-amber-950 dark:text-amber-100"
          }`}
          data-testid="detail-notice"
          data-tone={notice.tone}
        >
          <span className="flex-1">{notice.text}</span>
          <button type="button" aria-label={t("Fechar aviso")} title={t("Fechar aviso")} onClick={onCloseNotice} className="px-1">
            ×
          </button>
        </div>
      )}
    </div>
  );
}
