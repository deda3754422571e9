import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { cardClass, mutedTextClass } from "../../../core/ui/styles";
import type { StorageOverview } from "../api";
import { isByoc } from "../model";

function CloudIcon() {
  return (
    <svg viewBox="0 0 24 24" fill="none" stroke="currentColor" strokeWidth="1.8" strokeLinecap="round" strokeLinejoin="round" aria-hidden="true" className="h-6 w-6">
      <path d="M7 18h10a4 4 0 0 0 .6-7.96A6 6 0 0 0 6.2 9.1 4.5 4.5 0 0 0 7 18z" />
    </svg>
  );
}

function VaultIcon() {
  return (
    <svg viewBox="0 0 24 24" fill="none" stroke="currentColor" strokeWidth="1.8" strokeLinecap="round" strokeLinejoin="round" aria-hidden="true" className="h-6 w-6">
      <rect x="3" y="4" width="18" height="16" rx="2" />
      <circle cx="12" cy="12" r="3" />
    </svg>
  );
}

/** Who keeps the agency's files: the platform's managed bucket or the agency's own. */
export function ProviderCard({ overview }: { overview: StorageOverview }) {
  const t = useTranslate();
  const byoc = isByoc(overview);
  const bucket = overview.config?.byocBucket;
  return (
    <section className={`${cardClass} flex items-start gap-4`}>
      <span className="rounded-lg bg-violet-100 p-2 text-violet-700 dark:bg-violet-900 dark:text-violet-100">{byoc ? <CloudIcon /> : <VaultIcon />}</span>
      <div className="min-w-0 flex-1 space-y-1">
        <h2 className="font-semibold">{byoc ? t("Bucket externo (BYOC)") : t("Armazenamento Gerenciado (plano da plataforma)")}</h2>
        <p className={mutedTextClass}>
          {byoc
            ? bucket
              ? t("Os ativos da agência são gravados no seu próprio bucket S3-compatible ({bucket}). A cobrança por volume está desativada — aplica-se a Taxa de Gestão de Integração.", { bucket })
              : t("Os ativos da agência são gravados no seu próprio bucket S3-compatible. A cobrança por volume está desativada — aplica-se a Taxa de Gestão de Integração.")
            : t("Os ativos da agência ficam sob custódia centralizada na plataforma, dentro do limite do plano contratado. Freelancers não possuem cota própria.")}
        </p>
      </div>
      <span className="rounded-full bg-neutral-100 px-2 py-0.5 text-xs font-semibold dark:bg-neutral-800">{byoc ? t("BYOC") : t("Gerenciado")}</span>
    </section>
  );
}
