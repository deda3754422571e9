import { useState } from "react";
import { errorText } from "../../core/http/errorText";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { cardClass, errorTextClass, inputClass, mutedTextClass, primaryButtonClass } from "../../core/ui/styles";
import type { AbsencesApi } from "./api";
import { absenceDays, absenceRange, absenceStatusText, checkRequest, daysText } from "./model";
import type { AbsencesData } from "./useAbsences";

/** "Minhas férias": the user's requests, the request form and how the process goes. */
export function MyAbsences({ api, data }: { api: AbsencesApi; data: AbsencesData }) {
  const t = useTranslate();
  const [start, setStart] = useState("");
  const [end, setEnd] = useState("");
  const [reason, setReason] = useState("");
  const [sending, setSending] = useState(false);
  const [message, setMessage] = useState<{ ok: boolean; text: string } | undefined>(undefined);
  const check = checkRequest(start, end, reason);

  async function send() {
    if (!check.ok || sending) return;
    setSending(true);
    setMessage(undefined);
    try {
      await api.createAbsence(check.body);
      setMessage({ ok: true, text: t("Pedido enviado! O dono da agência vai aprovar e redistribuir seus cards.") });
      setStart("");
      setEnd("");
      setReason("");
      data.reload();
    } catch (error) {
      setMessage({ ok: false, text: errorText(error, t("Falha ao enviar o pedido de férias.")) });
    } finally {
      setSending(false);
    }
  }

  const mine = data.mine;
  return (
    <div className="grid gap-4 md:grid-cols-2">
      <section className={`${cardClass} space-y-2`}>
        <h2 className="font-semibold">{t("Minhas solicitações")}</h2>
        <p className={mutedTextClass}>{t("Acompanhe o status dos seus pedidos de férias.")}</p>
        {mine === undefined ? (
          data.mineError !== undefined ? (
            <p className={errorTextClass}>{errorText(data.mineError, t("Falha ao carregar as ausências."))}</p>
          ) : (
            <p className={mutedTextClass}>{t("Carregando ausências…")}</p>
          )
        ) : mine.length === 0 ? (
          <p className={mutedTextClass}>{t("Você ainda não solicitou férias.")}</p>
        ) : (
          <ul className="space-y-2">
            {mine.map((absence) => {
              const days = daysText(absenceDays(absence.startDate, absence.endDate));
              return (
                <li key={absence.id} className="rounded-lg border border-neutral-200 p-3 text-sm dark:border-neutral-800" data-testid="my-absence">
                  <p className="flex items-center gap-2">
                    <span className="font-medium">{absenceRange(absence)}</span>
                    <span className="text-neutral-500">{t(days.text, days.params)}</span>
                    <span className="ml-auto rounded bg-neutral-100 px-1.5 text-xs dark:bg-neutral-800">{t(absenceStatusText(absence.status))}</span>
                  </p>
                  {absence.reason && <p className="text-neutral-600 dark:text-neutral-300">{absence.reason}</p>}
                </li>
              );
            })}
          </ul>
        )}
      </section>
      <section className={`${cardClass} space-y-3`}>
        <h2 className="font-semibold">{t("Solicitar férias")}</h2>
        <p className={mutedTextClass}>{t("Seu pedido vai para o dono da agência aprovar e redistribuir seus cards.")}</p>
        <div className="grid grid-cols-2 gap-2">
          <label className="space-y-1 text-sm">
            <span>{t("Início")}</span>
            <input type="date" className={inputClass} value={start} onChange={(event) => setStart(event.target.value)} />
          </label>
          <label className="space-y-1 text-sm">
            <span>{t("Fim")}</span>
            <input type="date" className={inputClass} value={end} min={start || undefined} onChange={(event) => setEnd(event.target.value)} />
          </label>
        </div>
        <label className="block space-y-1 text-sm">
          <span>{t("Motivo (opcional)")}</span>
          <input className={inputClass} value={reason} placeholder={t("Ex.: viagem em família")} onChange={(event) => setReason(event.target.value)} />
        </label>
        <p className="text-sm text-neutral-600 dark:text-neutral-300" data-testid="absence-period">
          {check.ok ? (
            <>
              {t("Período de")} {check.days} {check.days === 1 ? t("dia") : t("dias")} ({absenceRange(check.body)})
            </>
          ) : (
            t("Escolha as datas de início e fim.")
          )}
        </p>
        {message && (
          <p role={message.ok ? "status" : "alert"} className={message.ok ? "text-sm text-emerald-700" : errorTextClass}>
            {message.text}
          </p>
        )}
        <button type="button" className={primaryButtonClass} disabled={!check.ok || sending} onClick={() => void send()}>
          {sending ? t("Enviando…") : t("Solicitar férias")}
        </button>
      </section>
      <section className={`${cardClass} space-y-2 md:col-span-2`}>
        <h2 className="font-semibold">{t("Como funciona")}</h2>
        <ol className="grid gap-3 text-sm sm:grid-cols-3">
          <li>
            <p className="font-medium">{t("Você solicita")}</p>
            <p className={mutedTextClass}>{t("Escolhe o período e o motivo. O pedido fica como pendente.")}</p>
          </li>
          <li>
            <p className="font-medium">{t("O dono aprova")}</p>
            <p className={mutedTextClass}>{t("Revisa o impacto nos seus cards e escolhe substitutos por skill.")}</p>
          </li>
          <li>
            <p className="font-medium">{t("Equipe reorganizada")}</p>
            <p className={mutedTextClass}>{t("Seus cards recebem a tag de cobertura e os substitutos são notificados.")}</p>
          </li>
        </ol>
      </section>
    </div>
  );
}
