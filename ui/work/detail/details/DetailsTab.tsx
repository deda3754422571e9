import type { ReactNode } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { FormatPanel } from "./FormatPanel";
import { PeoplePanel } from "./PeoplePanel";
import { SummaryPanel } from "./SummaryPanel";

/** One numbered panel of the details tab. */
export function Panel({ number, title, subtitle, children }: { number: number; title: string; subtitle: string; children: ReactNode }) {
  return (
    <section aria-label={title} className="space-y-4 rounded-xl border border-neutral-200 p-4 dark:border-neutral-800">
      <header className="flex items-center gap-3">
        <span aria-hidden className="flex h-7 w-7 items-center justify-center rounded-full bg-violet-600 text-sm font-semibold text-white">
          {number}
        </span>
        <div>
          <h3 className="text-base font-semibold">{title}</h3>
          <p className="text-xs text-neutral-600 dark:text-neutral-400">{subtitle}</p>
        </div>
      </header>
      {children}
    </section>
  );
}

/** A titled block inside a panel. */
export function Block({ title, aside, children }: { title: string; aside?: ReactNode; children: ReactNode }) {
  return (
    <div className="space-y-2">
      <div className="flex flex-wrap items-baseline gap-2">
        <h4 className="text-sm font-semibold">{title}</h4>
        {aside}
      </div>
      {children}
    </div>
  );
}

/** "Detalhes": people and dates, format and publication, summary. */
export function DetailsTab() {
  const t = useTranslate();
  return (
    <div className="grid gap-4 xl:grid-cols-3">
      <Panel number={1} title={t("Pessoas e prazos")} subtitle={t("Quem pede, quem faz e quando")}>
        <PeoplePanel />
      </Panel>
      <Panel number={2} title={t("Formato e publicação")} subtitle={t("O que é a peça e onde ela sai")}>
        <FormatPanel />
      </Panel>
      <Panel number={3} title={t("Resumo")} subtitle={t("Como o card fica no quadro")}>
        <SummaryPanel />
      </Panel>
    </div>
  );
}
