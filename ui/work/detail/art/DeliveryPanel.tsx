import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { cardColumn } from "../../tasks/moves";
import { useDetail } from "../context";
import { ArtSection, artList } from "./ArtSection";
import { ReelVideo } from "./ReelVideo";
import { deliveryParts } from "./rules";

const APPROVAL = "IN_APPROVAL";

/** "Entrega": the art sections, the reel video, the editable file and the approval footer. */
export function DeliveryPanel() {
  const t = useTranslate();
  const { task, columns, moveTo, openTab } = useDetail();
  const parts = deliveryParts(task.format, artList(task, "feed").length);
  const hasApproval = columns.some((column) => column.key === APPROVAL);
  const inApproval = hasApproval && cardColumn(task, new Set(columns.map((column) => column.key))) === APPROVAL;

  return (
    <div className="space-y-3">
      {parts.feed && <ArtSection kind="feed" />}
      {parts.reel && <ReelVideo />}
      {parts.story && <ArtSection kind="story" />}
      <section className="flex items-center justify-between gap-2 rounded-lg border border-neutral-200 p-3 dark:border-neutral-800">
        <div>
          <h4 className="text-sm font-semibold">{t("Arquivo editável")}</h4>
          <p className="text-xs text-neutral-500">{t(".psd, .ai ou link do Canva — fica disponível na aba Editáveis")}</p>
        </div>
        <button type="button" className="text-sm font-medium text-violet-700 hover:underline dark:text-violet-300" onClick={() => openTab("files")}>
          {t("Abrir")}
        </button>
      </section>
      {hasApproval &&
        (inApproval ? (
          <p className="rounded-lg bg-amber-50 p-3 text-sm font-medium text-amber-800 dark:bg-amber-950 dark:text-amber-200">{t("Enviado para aprovação")}</p>
        ) : (
          <button type="button" className="w-full rounded-lg bg-violet-600 p-3 text-left text-white hover:bg-violet-700" onClick={() => moveTo(APPROVAL)}>
            <span className="block text-sm font-semibold">{t("Enviar para aprovação")}</span>
            <span className="block text-xs opacity-90">{t("Move o card para \"Em aprovação\" e notifica o cliente")}</span>
          </button>
        ))}
    </div>
  );
}
