import { useState } from "react";
import { useTranslate } from "../i18n/LocaleProvider";
import { inputClass, secondaryButtonClass } from "../ui/styles";
import { FILTER_KEYS, FILTER_LABELS, type FilterKey, type InboxCounts } from "./model";

export interface FilterState {
  chip: FilterKey;
  onChip(key: FilterKey): void;
  counts: InboxCounts;
  choices: { id: string; name: string }[];
  workspaceId: string;
  onWorkspace(id: string): void;
  search: string;
  onSearch(text: string): void;
  onMarkAllRead(): void;
  onArchiveRead(): void;
}

function chipBadge(key: FilterKey, counts: InboxCounts): number | undefined {
  if (key === "unread") return counts.fresh;
  if (key === "action") return counts.action;
  return undefined;
}

/** "Novas", "Atribuídas a você", "Requerem ação", "Arquivadas": each picks its chip. */
export function SummaryCards({ chip, onChip, counts }: Pick<FilterState, "chip" | "onChip" | "counts">) {
  const t = useTranslate();
  const cards: { label: string; value: number; key: FilterKey }[] = [
    { label: "Novas", value: counts.fresh, key: "unread" },
    { label: "Atribuídas a você", value: counts.responsible, key: "responsible" },
    { label: "Requerem ação", value: counts.action, key: "action" },
    { label: "Arquivadas", value: counts.archived, key: "archived" },
  ];
  return (
    <div className="grid grid-cols-2 gap-2 md:grid-cols-4">
      {cards.map((card) => (
        <button
          key={card.key}
          type="button"
          aria-pressed={chip === card.key}
          onClick={() => onChip(card.key)}
          className={`rounded-xl border p-3 text-left ${chip === card.key ? "border-violet-500 bg-violet-50 dark:bg-violet-950/40" : "border-neutral-200 bg-white dark:border-neutral-800 dark:bg-neutral-900"}`}
        >
          <span className="block text-xs text-neutral-500 dark:text-neutral-400">{t(card.label)}</span>
          <span data-testid={`card-${card.key}`} className="text-2xl font-semibold text-neutral-900 dark:text-neutral-50">{card.value}</span>
        </button>
      ))}
    </div>
  );
}

function Chips({ chip, onChip, counts }: Pick<FilterState, "chip" | "onChip" | "counts">) {
  const t = useTranslate();
  return (
    <div role="group" aria-label={t("Filtros")} className="flex flex-wrap gap-1.5">
      {FILTER_KEYS.map((key) => {
        const badge = chipBadge(key, counts);
        return (
          <button
            key={key}
            type="button"
            aria-pressed={chip === key}
            onClick={() => onChip(key)}
            className={`flex items-center gap-1.5 rounded-full px-3 py-1 text-sm ${chip === key ? "bg-violet-600 text-white" : "bg-neutral-100 text-neutral-700 hover:bg-neutral-200 dark:bg-neutral-800 dark:text-neutral-200"}`}
          >
            {t(FILTER_LABELS[key])}
            {badge !== undefined && badge > 0 && <span className="rounded-full bg-white/25 px-1.5 text-xs font-semibold">{badge}</span>}
          </button>
        );
      })}
    </div>
  );
}

function WorkspaceChoice({ choices, workspaceId, onWorkspace }: Pick<FilterState, "choices" | "workspaceId" | "onWorkspace">) {
  const t = useTranslate();
  if (choices.length === 0) return null;
  return (
    <select aria-label={t("Workspace")} value={workspaceId} onChange={(event) => onWorkspace(event.target.value)} className={`${inputClass} md:w-56`}>
      <option value="">{t("Todos os workspaces")}</option>
      {choices.map((choice) => (
        <option key={choice.id} value={choice.id}>
          {choice.name}
        </option>
      ))}
    </select>
  );
}

function BulkActions({ onMarkAllRead, onArchiveRead }: Pick<FilterState, "onMarkAllRead" | "onArchiveRead">) {
  const t = useTranslate();
  return (
    <>
      <button type="button" onClick={onMarkAllRead} className={secondaryButtonClass}>
        {t("Marcar todas como lidas")}
      </button>
      <button type="button" onClick={onArchiveRead} className={secondaryButtonClass}>
        {t("Arquivar lidas")}
      </button>
    </>
  );
}

/** Chips, workspace choice, search and bulk actions; on small screens the first and the bulk actions move into a sheet. */
export function InboxFilters(props: FilterState) {
  const t = useTranslate();
  const [sheet, setSheet] = useState(false);
  const active = props.chip !== "all" || props.workspaceId !== "";
  return (
    <div className="space-y-3">
      <input type="search" value={props.search} onChange={(event) => props.onSearch(event.target.value)} placeholder={t("Buscar na caixa de entrada…")} aria-label={t("Buscar na caixa de entrada…")} className={inputClass} />
      <div className="hidden flex-wrap items-center justify-between gap-2 md:flex">
        <Chips {...props} />
        <div className="flex flex-wrap items-center gap-2">
          <WorkspaceChoice {...props} />
          <BulkActions {...props} />
        </div>
      </div>
      <div className="flex items-center gap-2 md:hidden">
        <button type="button" onClick={() => setSheet(true)} className={`${secondaryButtonClass} relative`}>
          {`${t("Filtros")} · ${t(FILTER_LABELS[props.chip])}`}
          {active && <span aria-label={t("Filtro ativo")} className="absolute -right-1 -top-1 h-2.5 w-2.5 rounded-full bg-violet-600" />}
        </button>
        <button type="button" onClick={props.onMarkAllRead} title={t("Marcar todas como lidas")} aria-label={t("Marcar todas como lidas")} className={secondaryButtonClass}>
          ✓✓
        </button>
      </div>
      {sheet && (
        <div className="fixed inset-0 z-40 flex items-end bg-black/40 md:hidden" onMouseDown={(event) => event.target === event.currentTarget && setSheet(false)}>
          <div role="dialog" aria-label={t("Filtros")} className="w-full space-y-3 rounded-t-2xl bg-white p-4 dark:bg-neutral-900">
            <div className="flex items-center justify-between">
              <h2 className="text-base font-semibold">{t("Filtros")}</h2>
              <button type="button" onClick={() => setSheet(false)} className="rounded px-2 text-neutral-500" aria-label={t("Fechar")}>
                ×
              </button>
            </div>
            <Chips {...props} onChip={(key) => {
              props.onChip(key);
              setSheet(false);
            }} />
            <WorkspaceChoice {...props} />
            <div className="flex flex-wrap gap-2">
              <BulkActions {...props} />
            </div>
          </div>
        </div>
      )}
    </div>
  );
}
