import { useState } from "react";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import type { Member } from "../../core/workspace/types";
import type { ClientRecord } from "./api";
import { anyFilterSet, NO_FILTERS, type BoardFilters } from "./model";

const OVERVIEW = "\u0000overview";
const ALL = "";

interface FiltersBarProps {
  filters: BoardFilters;
  onChange: (filters: BoardFilters) => void;
  clients: readonly ClientRecord[];
  members: readonly Member[];
}

/** Client, person and urgency filters; on small screens inside a "Filtros" sheet. */
export function FiltersBar(props: FiltersBarProps) {
  const t = useTranslate();
  const [sheet, setSheet] = useState(false);
  const set = anyFilterSet(props.filters);
  return (
    <>
      <div className="hidden flex-wrap items-center gap-2 px-4 py-2 md:flex" data-testid="board-filters">
        <Filters {...props} />
      </div>
      <div className="flex items-center gap-2 px-4 py-2 md:hidden">
        <button
          type="button"
          onClick={() => setSheet((open) => !open)}
          className={`rounded-md border px-2 py-1 text-sm ${set ? "border-violet-600 bg-violet-50 text-violet-800" : "border-neutral-300 dark:border-neutral-700"}`}
        >
          {t("Filtros")}
        </button>
      </div>
      {sheet && (
        <div className="flex flex-col gap-2 border-y border-neutral-200 px-4 py-3 md:hidden dark:border-neutral-800">
          <Filters {...props} />
          {set && (
            <button type="button" onClick={() => props.onChange(NO_FILTERS)} className="self-start text-sm text-violet-700 underline">
              {t("Limpar filtros")}
            </button>
          )}
        </div>
      )}
    </>
  );
}

function Filters({ filters, onChange, clients, members }: FiltersBarProps) {
  const t = useTranslate();
  const field = "rounded-md border border-neutral-300 bg-white px-2 py-1 text-sm dark:border-neutral-700 dark:bg-neutral-900";
  const clientValue = filters.client.kind === "overview" ? OVERVIEW : filters.client.kind === "client" ? filters.client.name : ALL;
  const chosen = filters.client.kind === "client" ? clients.find((client) => client.name === (filters.client as { name: string }).name) : undefined;
  return (
    <>
      <span className="flex items-center gap-1.5">
        {chosen && <span aria-hidden="true" className="h-2.5 w-2.5 rounded-full" style={{ backgroundColor: chosen.brandColor || "#737373" }} />}
        <select
          aria-label={t("Todos os clientes")}
          value={clientValue}
          onChange={(event) => {
            const value = event.target.value;
            onChange({ ...filters, client: value === ALL ? { kind: "all" } : value === OVERVIEW ? { kind: "overview" } : { kind: "client", name: value } });
          }}
          className={field}
          data-testid="filter-client"
        >
          <option value={ALL}>{t("Todos os clientes")}</option>
          <option value={OVERVIEW}>{t("Visão geral por cliente")}</option>
          {clients.map((client) => (
            <option key={client.id} value={client.name}>
              {client.name}
            </option>
          ))}
        </select>
      </span>
      <select
        aria-label={t("Todos os responsáveis")}
        value={filters.memberId ?? ""}
        onChange={(event) => onChange({ ...filters, memberId: event.target.value || undefined })}
        className={field}
        data-testid="filter-member"
      >
        <option value="">{t("Todos os responsáveis")}</option>
        {members.map((member) => (
          <option key={member.id} value={member.id}>
            {member.name}
          </option>
        ))}
      </select>
      <button
        type="button"
        aria-pressed={filters.urgentOnly}
        onClick={() => onChange({ ...filters, urgentOnly: !filters.urgentOnly })}
        className={`rounded-md border px-2 py-1 text-sm ${filters.urgentOnly ? "border-red-600 bg-red-50 text-red-700" : "border-neutral-300 dark:border-neutral-700"}`}
      >
        {filters.urgentOnly ? t("✓ Urgentes") : t("Só urgentes")}
      </button>
    </>
  );
}
