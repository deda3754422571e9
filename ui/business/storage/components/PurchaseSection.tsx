import { useState } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { safeHref } from "../../../core/shell/safeHref";
import { Dialog } from "../../../core/ui/Dialog";
import { cardClass, mutedTextClass, primaryButtonClass, secondaryButtonClass } from "../../../core/ui/styles";
import type { StoragePlan, StorageUsage } from "../api";
import { DEFAULT_FREE_GB, formatMoney, formatPlanGb, subscriptionStatusText } from "../model";

interface PurchaseSectionProps {
  usage: StorageUsage;
  /** The plan being bought, while its purchase runs. */
  buyingGb: number | undefined;
  onBuy: (plan: StoragePlan) => void;
}

/** "Comprar armazenamento": the current subscription, the free allowance and the plans for sale. */
export function PurchaseSection({ usage, buyingGb, onBuy }: PurchaseSectionProps) {
  const t = useTranslate();
  const [confirming, setConfirming] = useState<StoragePlan>();
  const subscription = usage.subscription ?? undefined;
  const active = subscription?.status === "ACTIVE";
  const freeGb = usage.freeGb ?? DEFAULT_FREE_GB;
  const plans = usage.plansAvailable ?? [];
  const checkout = safeHref(subscription?.checkoutUrl);

  return (
    <section className="space-y-4">
      <div>
        <h2 className="text-lg font-semibold">{t("Comprar armazenamento")}</h2>
        <p className={mutedTextClass}>
          {t("Precisa de mais espaço que o grátis? Assine um plano mensal. A cobrança é no cartão (recorrente) e o espaço é liberado após a confirmação do pagamento.")}
        </p>
      </div>

      {subscription && (
        <div className={cardClass} data-subscription-status={subscription.status}>
          <p className="font-semibold">{subscriptionStatusText(subscription.status).label}</p>
          <p className="text-sm">
            {formatPlanGb(subscription.gb)} · {t("{price}/mês", { price: formatMoney(subscription.amountCents) })}
          </p>
          {subscription.status === "PENDING" && (
            <p className="text-sm">
              {subscription.pendingGb ? t("{size} aguardando confirmação", { size: formatPlanGb(subscription.pendingGb) }) + " " : ""}
              {checkout && (
                <a href={checkout} target="_blank" rel="noopener noreferrer" className="font-semibold text-violet-700 underline dark:text-violet-300">
                  {t("Concluir pagamento")}
                </a>
              )}
            </p>
          )}
          <p className={mutedTextClass}>{subscriptionStatusText(subscription.status).explanation}</p>
        </div>
      )}

      <div className="grid gap-3 sm:grid-cols-2 lg:grid-cols-3">
        <div className={cardClass}>
          <div className="flex items-center justify-between">
            <p className="font-semibold">{formatPlanGb(freeGb)}</p>
            {!active && <span className="rounded-full bg-violet-100 px-2 py-0.5 text-xs font-semibold text-violet-800 dark:bg-violet-900 dark:text-violet-100">{t("Plano atual")}</span>}
          </div>
          <p className="text-sm font-medium">{t("Grátis")}</p>
          <p className={mutedTextClass}>{t("Incluso em todo workspace. Arquivos até 10 MB (PDF até 100 MB).")}</p>
          <p className="mt-2 text-sm font-semibold">{t("Incluído")}</p>
        </div>
        {plans.map((plan) => {
          const current = active && subscription?.gb === plan.gb;
          return (
            <div key={plan.gb} className={cardClass} data-plan-gb={plan.gb}>
              <p className="font-semibold">{formatPlanGb(plan.gb)}</p>
              <p className="text-sm font-medium">{t("{price}/mês", { price: formatMoney(plan.priceCents) })}</p>
              <p className={mutedTextClass}>{t("Assinatura mensal no cartão. Sem limite por arquivo.")}</p>
              <button type="button" disabled={current || buyingGb !== undefined} onClick={() => setConfirming(plan)} className={`${primaryButtonClass} mt-2`}>
                {current ? t("Contratado") : buyingGb === plan.gb ? t("Processando…") : t("Contratar")}
              </button>
            </div>
          );
        })}
      </div>

      {confirming && (
        <Dialog title={t("Contratar armazenamento mensal")} onClose={() => setConfirming(undefined)}>
          <p className="text-sm">
            {t(
              "Você vai assinar {size} por {price}/mês no cartão (cobrança recorrente automática). O espaço é liberado após a confirmação do pagamento. Deseja continuar?",
              { size: formatPlanGb(confirming.gb), price: formatMoney(confirming.priceCents) },
            )}
          </p>
          <div className="flex justify-end gap-2">
            <button type="button" onClick={() => setConfirming(undefined)} className={secondaryButtonClass}>
              {t("Cancelar")}
            </button>
            <button
              type="button"
              onClick={() => {
                onBuy(confirming);
                setConfirming(undefined);
              }}
              className={primaryButtonClass}
            >
              {t("Confirmar assinatura")}
            </button>
          </div>
        </Dialog>
      )}
    </section>
  );
}
