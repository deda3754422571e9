import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { cardClass, mutedTextClass } from "../../../core/ui/styles";
import type { StorageOverview } from "../api";
import { formatSizeMb, isNearLimit, usagePercent } from "../model";

const RING_RADIUS = 28;
const RING_LENGTH = 2 * Math.PI * RING_RADIUS;

/** "Consumo": the space used against the limit, or unlimited with the agency's own bucket. */
export function UsageCard({ overview }: { overview: StorageOverview }) {
  const t = useTranslate();
  if (overview.config?.byocActive) {
    return (
      <section className={cardClass}>
        <h2 className="font-semibold">{t("Consumo")}</h2>
        <p className="mt-2 text-4xl font-bold">∞</p>
        <p className="font-medium">{t("Volume ilimitado")}</p>
        <p className={mutedTextClass}>{t("bucket próprio · contador desativado")}</p>
      </section>
    );
  }
  const { usage } = overview;
  const pct = usagePercent(usage.pct);
  const near = isNearLimit(usage.pct);
  const colour = near ? "text-amber-500" : "text-violet-600";
  const bar = near ? "bg-amber-500" : "bg-violet-600";
  return (
    <section className={cardClass} data-near-limit={near}>
      <div className="flex items-center justify-between">
        <h2 className="font-semibold">{t("Consumo")}</h2>
        {near && <span className="rounded-full bg-amber-100 px-2 py-0.5 text-xs font-semibold text-amber-800 dark:bg-amber-900 dark:text-amber-100">{t("Quase no limite")}</span>}
      </div>
      <div className="mt-3 flex items-center gap-4">
        <svg viewBox="0 0 64 64" className={`h-16 w-16 -rotate-90 ${colour}`} aria-hidden="true">
          <circle cx="32" cy="32" r={RING_RADIUS} fill="none" strokeWidth="6" className="stroke-neutral-200 dark:stroke-neutral-800" />
          <circle cx="32" cy="32" r={RING_RADIUS} fill="none" strokeWidth="6" stroke="currentColor" strokeDasharray={RING_LENGTH} strokeDashoffset={RING_LENGTH * (1 - pct / 100)} strokeLinecap="round" />
        </svg>
        <div>
          <p className="text-lg font-semibold">{formatSizeMb(usage.usedMb)}</p>
          <p className={mutedTextClass}>{t("de {limit} GB", { limit: usage.maxLimitGb })}</p>
          <p className={mutedTextClass}>{t("{pct}% utilizado", { pct })}</p>
        </div>
      </div>
      <div className="mt-3 h-2 overflow-hidden rounded-full bg-neutral-200 dark:bg-neutral-800">
        <div className={`h-full ${bar}`} style={{ width: `${pct}%` }} />
      </div>
    </section>
  );
}
