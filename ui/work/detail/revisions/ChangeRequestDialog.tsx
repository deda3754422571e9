import { useState } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { Dialog } from "../../../core/ui/Dialog";
import { inputClass, primaryButtonClass, secondaryButtonClass } from "../../../core/ui/styles";
import type { ArtPin } from "../../tasks/api";
import { artList } from "../art/ArtSection";
import { useDetail } from "../context";
import { PinnedArt } from "./PinnedArt";
import { canSendRequest, changeRequestFields, GENERAL_TEXT_MAX, newPin, PIN_TEXT_MAX } from "./pins";

/** "Solicitar alteração": pins placed on the current art and/or a general comment. */
export function ChangeRequestDialog({ onClose, now = () => new Date() }: { onClose: () => void; now?: () => Date }) {
  const t = useTranslate();
  const { task, role, update } = useDetail();
  const art = artList(task, "feed");
  const [commenting, setCommenting] = useState(true);
  const [pins, setPins] = useState<ArtPin[]>([]);
  const [draft, setDraft] = useState<{ img: number; x: number; y: number } | null>(null);
  const [draftText, setDraftText] = useState("");
  const [text, setText] = useState("");

  function addPin() {
    if (!draft || draftText.trim() === "") return;
    setPins([...pins, newPin(pins, draft.img, draft, draftText.trim(), role)]);
    setDraft(null);
    setDraftText("");
  }

  function send() {
    if (!canSendRequest(text, pins)) return;
    update(changeRequestFields(task, { role, text, art, pins, now: now() }), t("Alteração solicitada"));
    onClose();
  }

  return (
    <Dialog title={t("Solicitar alteração")} hideTitle onClose={onClose} closeOnOutsidePress={false} panelClassName="flex max-h-[92vh] w-full max-w-5xl flex-col gap-4 overflow-hidden rounded-xl bg-white p-5 shadow-xl md:flex-row dark:bg-neutral-900">
      <div className="min-h-0 flex-1 space-y-3 overflow-y-auto" data-testid="request-art">
        {art.length === 0 ? (
          <p className="text-sm text-neutral-500">{t("Sem imagens nesta peça para comentar — descreva o ajuste ao lado.")}</p>
        ) : (
          <>
            <button type="button" aria-pressed={commenting} className={commenting ? primaryButtonClass : secondaryButtonClass} onClick={() => setCommenting(!commenting)}>
              {commenting ? t("Comentando") : t("Comentar")}
            </button>
            {art.map((address, index) => (
              <div key={`${index}-${address.slice(-24)}`} className="relative">
                <PinnedArt
                  address={address}
                  index={index}
                  pins={pins}
                  draft={draft?.img === index ? draft : null}
                  onPoint={commenting ? (point) => setDraft({ img: index, ...point }) : undefined}
                />
                {draft?.img === index && (
                  <div
                    className="absolute z-10 w-64 space-y-2 rounded-lg border bg-white p-2 shadow-lg dark:bg-neutral-900"
                    style={{ left: `min(${draft.x * 100}%, calc(100% - 16rem))`, top: `${draft.y * 100}%` }}
                    data-testid="pin-box"
                    onKeyDown={(event) => {
                      // Escape drops this comment only, not the pins already placed.
                      if (event.key !== "Escape") return;
                      event.stopPropagation();
                      setDraft(null);
                    }}
                  >
                    <textarea
                      autoFocus
                      className={inputClass}
                      rows={3}
                      maxLength={PIN_TEXT_MAX}
                      placeholder={t("Comentário nesta posição da arte...")}
                      value={draftText}
                      onChange={(event) => setDraftText(event.target.value)}
                    />
                    <div className="flex justify-end gap-2">
                      <button type="button" className={secondaryButtonClass} onClick={() => setDraft(null)}>
                        {t("Cancelar")}
                      </button>
                      <button type="button" className={primaryButtonClass} disabled={draftText.trim() === ""} onClick={addPin}>
                        {t("Comentar")}
                      </button>
                    </div>
                  </div>
                )}
              </div>
            ))}
          </>
        )}
      </div>
      <div className="flex w-full shrink-0 flex-col gap-3 md:w-80">
        <h2 className="text-lg font-semibold">{t("Solicitar alteração")}</h2>
        <p className="text-sm text-neutral-500">{t("Clique na arte para comentar num ponto, e/ou escreva abaixo.")}</p>
        {pins.length > 0 && (
          <ol className="space-y-1 text-sm" data-testid="request-pins">
            {pins.map((pin, i) => (
              <li key={pin.id} className="flex items-start gap-2">
                <span className="font-semibold">{i + 1}.</span>
                <span className="flex-1">
                  {art.length > 1 && t("imagem {n}: ", { n: pin.img + 1 })}
                  {pin.text}
                </span>
                <button type="button" aria-label={t("Remover comentário")} onClick={() => setPins(pins.filter((p) => p.id !== pin.id))}>
                  ×
                </button>
              </li>
            ))}
          </ol>
        )}
        <label className="space-y-1 text-sm font-medium">
          <span>{t("Comentário geral")}</span>
          <textarea
            className={inputClass}
            rows={5}
            maxLength={GENERAL_TEXT_MAX}
            placeholder={t("Descreva o ajuste para a equipe...")}
            value={text}
            onChange={(event) => setText(event.target.value)}
            // Escape while writing keeps what was written (the layers close only from outside text fields).
            onKeyDown={(event) => event.key === "Escape" && event.stopPropagation()}
          />
        </label>
        <div className="mt-auto flex justify-end gap-2">
          <button type="button" className={secondaryButtonClass} onClick={onClose}>
            {t("Cancelar")}
          </button>
          <button type="button" className={primaryButtonClass} disabled={!canSendRequest(text, pins)} onClick={send}>
            {t("Enviar pedido de alteração")}
          </button>
        </div>
      </div>
    </Dialog>
  );
}
