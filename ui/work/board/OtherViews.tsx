import { useMemo, useState } from "react";
import { useAutoAnimate } from "@formkit/auto-animate/react";
import { useTranslate } from "../../core/i18n/LocaleProvider";
import { Avatar } from "../../core/ui/Avatar";
import { firstPicture, formatDate, indexById, isTaskStatus, listLabel, typeLabel, type BoardColumn, type BoardTask } from "../tasks";
import { useBoardCards, type CardViewer } from "./boardContext";
import type { BoardController } from "./boardStore";
import { blockerText, highlightOf } from "./KanbanView";
import {
  archivedCards,
  archivedFormats,
  byDisplayTimeDesc,
  columnColour,
  groupByColumn,
  NO_ARCHIVE_QUERY,
  overviewRows,
  restorableDays,
  trashCards,
  type ArchiveQuery,
  type BoardFilters,
} from "./model";
import { NO_VIEWERS, TaskCard, Thumb } from "./TaskCard";

const rowClass = "flex items-center gap-3 border-b border-neutral-100 px-3 py-2 text-sm dark:border-neutral-800";

function Assignees({ ids }: { ids: readonly string[] }) {
  const { person } = useBoardCards();
  return (
    <span className="flex -space-x-1">
      {ids.map((id) => {
        const member = person(id);
        return <Avatar key={id} name={member.name} src={member.avatarUrl} initials={member.initials} size={20} />;
      })}
    </span>
  );
}

/** Grouped by visible column, with a "Novo card" per group. */
export function TableView({ board, cards, columns }: { board: BoardController; cards: readonly BoardTask[]; columns: readonly BoardColumn[] }) {
  const t = useTranslate();
  const { open } = useBoardCards();
  const groups = useMemo(() => groupByColumn(cards, columns), [cards, columns]);
  return (
    <div className="min-w-[720px] rounded-xl border border-neutral-200 bg-white dark:border-neutral-800 dark:bg-neutral-900" data-testid="table-view">
      <div className="grid grid-cols-[2fr_1fr_1.5fr_0.7fr_0.7fr] gap-3 border-b border-neutral-200 px-3 py-2 text-xs font-semibold uppercase text-neutral-500 dark:border-neutral-800">
        <span>{t("Elemento")}</span>
        <span>{t("Responsável")}</span>
        <span>{t("Cliente / Tipo")}</span>
        <span>{t("Prioridade")}</span>
        <span>{t("Data")}</span>
      </div>
      {columns.map((column) => {
        const rows = groups.get(column.id) ?? [];
        return (
          <section key={column.id}>
            <div className="flex items-center gap-2 bg-neutral-50 px-3 py-1.5 text-sm font-semibold dark:bg-neutral-800/50">
              <span className="h-2.5 w-2.5 rounded-full" style={{ backgroundColor: columnColour(column.color) }} />
              {column.label}
              <span className="text-xs text-neutral-500">{rows.length}</span>
              <button
                type="button"
                title={t("Novo card em {col}", { col: column.label })}
                onClick={() => board.set({ dialog: { kind: "newCard", columnKey: column.id } })}
                className="ml-auto text-xs font-medium text-violet-700 hover:underline dark:text-violet-300"
              >
                {t("Novo card")}
              </button>
            </div>
            {rows.map((task) => (
              <button
                key={task.id}
                type="button"
                onClick={() => open(task.id)}
                className="grid w-full grid-cols-[2fr_1fr_1.5fr_0.7fr_0.7fr] items-center gap-3 border-b border-neutral-100 px-3 py-2 text-left text-sm hover:bg-neutral-50 dark:border-neutral-800 dark:hover:bg-neutral-800/40"
                data-testid="table-row"
              >
                <span className="flex min-w-0 items-center gap-2">
                  <Thumb address={firstPicture(task)} wanted className="h-8 w-8 shrink-0" />
                  <span className="truncate">{task.title}</span>
                  {firstPicture(task) && <span aria-hidden="true">📎</span>}
                </span>
                <Assignees ids={task.assignees} />
                <span className="truncate text-neutral-600 dark:text-neutral-300">
                  {[task.clients.join(", "), typeLabel(task.type, t)].filter(Boolean).join(" · ")}
                </span>
                <span>
                  <span className={`rounded-full px-2 py-0.5 text-xs ${task.urgent ? "bg-red-100 text-red-700" : "bg-neutral-100 text-neutral-600 dark:bg-neutral-800"}`}>
                    {task.urgent ? t("Urgente") : t("Normal")}
                  </span>
                </span>
                <span className="text-neutral-600 dark:text-neutral-300">{formatDate(task.date)}</span>
              </button>
            ))}
          </section>
        );
      })}
    </div>
  );
}

/** One line per card, newest first. */
export function ListView({ cards }: { cards: readonly BoardTask[] }) {
  const t = useTranslate();
  const { open } = useBoardCards();
  const sorted = useMemo(() => byDisplayTimeDesc(cards), [cards]);
  if (sorted.length === 0) return <p className="p-6 text-sm text-neutral-500">{t("Nenhuma tarefa.")}</p>;
  return (
    <div className="rounded-xl border border-neutral-200 bg-white dark:border-neutral-800 dark:bg-neutral-900" data-testid="list-view">
      {sorted.map((task) => (
        <button key={task.id} type="button" onClick={() => open(task.id)} className={`${rowClass} w-full text-left hover:bg-neutral-50 dark:hover:bg-neutral-800/40`}>
          <Thumb address={firstPicture(task)} wanted className="h-8 w-8 shrink-0" />
          <span className="min-w-0 flex-1 truncate font-medium">
            {task.title}
            {task.urgent && <span className="ml-2 rounded bg-red-100 px-1 text-[10px] text-red-700">{t("urgente")}</span>}
          </span>
          <span className="w-40 truncate text-neutral-600 dark:text-neutral-300">{task.clients.length > 0 ? task.clients.join(", ") : "—"}</span>
          <span className="w-28 text-neutral-600 dark:text-neutral-300">{typeLabel(task.type, t)}</span>
          <span className="w-28 text-neutral-600 dark:text-neutral-300">{isTaskStatus(task.status) ? listLabel(task.status, t) : task.status}</span>
          <span className="w-24 text-neutral-600 dark:text-neutral-300">{formatDate(task.date)}</span>
        </button>
      ))}
    </div>
  );
}

/** The same cards as the kanban view, in a grid, regardless of column. */
export function GalleryView({ board, cards, viewersByCard }: { board: BoardController; cards: readonly BoardTask[]; viewersByCard: ReadonlyMap<string, CardViewer[]> }) {
  const state = board.store.get();
  const byId = useMemo(() => indexById(state.tasks), [state.tasks]);
  const [grid] = useAutoAnimate<HTMLDivElement>({ duration: 180 });
  return (
    <div ref={grid} className="grid grid-cols-1 gap-3 sm:grid-cols-2 lg:grid-cols-3 xl:grid-cols-4" data-testid="gallery-view">
      {cards.map((task) => (
        <TaskCard
          key={task.id}
          task={task}
          blockers={blockerText(task, byId)}
          highlight={highlightOf(task.id, state.justPosted, state.movedByOther)}
          viewers={viewersByCard.get(task.id) ?? NO_VIEWERS}
          dragging={false}
          picked={false}
        />
      ))}
    </div>
  );
}

/** Archived cards with their own search, format and date range. */
export function ArchivedView({ board, tasks, filters, now }: { board: BoardController; tasks: readonly BoardTask[]; filters: BoardFilters; now: number }) {
  const t = useTranslate();
  const { open } = useBoardCards();
  const [query, setQuery] = useState<ArchiveQuery>(NO_ARCHIVE_QUERY);
  const shown = useMemo(() => archivedCards(tasks, filters, query, now), [tasks, filters, query, now]);
  const formats = useMemo(() => archivedFormats(tasks, now), [tasks, now]);
  const field = "rounded-md border border-neutral-300 bg-white px-2 py-1 text-sm dark:border-neutral-700 dark:bg-neutral-900";
  return (
    <div className="space-y-3" data-testid="archived-view">
      <div className="flex flex-wrap items-center gap-2">
        <input aria-label={t("Pesquisar por nome…")} value={query.search} onChange={(e) => setQuery({ ...query, search: e.target.value })} placeholder={t("Pesquisar por nome…")} className={field} />
        <select aria-label={t("Todos os formatos")} value={query.format} onChange={(e) => setQuery({ ...query, format: e.target.value })} className={field}>
          <option value="">{t("Todos os formatos")}</option>
          {formats.map((format) => (
            <option key={format} value={format}>
              {format}
            </option>
          ))}
        </select>
        <label className="flex items-center gap-1 text-sm">
          {t("De")}
          <input type="date" value={query.from} onChange={(e) => setQuery({ ...query, from: e.target.value })} className={field} />
        </label>
        <label className="flex items-center gap-1 text-sm">
          {t("até")}
          <input type="date" value={query.to} onChange={(e) => setQuery({ ...query, to: e.target.value })} className={field} />
        </label>
        <span className="text-sm text-neutral-500">{t("{n} arquivada(s)", { n: shown.length })}</span>
      </div>
      {shown.length === 0 ? (
        <p className="p-6 text-sm text-neutral-500">{t("Nenhuma tarefa arquivada.")}</p>
      ) : (
        <div className="rounded-xl border border-neutral-200 bg-white dark:border-neutral-800 dark:bg-neutral-900">
          {shown.map((task) => (
            <div key={task.id} className={rowClass} data-testid="archived-row">
              <Thumb address={firstPicture(task)} wanted className="h-8 w-8 shrink-0" />
              <span className="min-w-0 flex-1 truncate">{task.title}</span>
              <span className="text-neutral-500">{formatDate(task.date)}</span>
              <button type="button" className="text-xs text-violet-700 hover:underline" onClick={() => open(task.id)}>
                {t("Abrir")}
              </button>
              <button type="button" className="text-xs text-violet-700 hover:underline" onClick={() => board.archive(task.id, false)}>
                {t("Desarquivar")}
              </button>
              <button type="button" className="text-xs text-red-600 hover:underline" onClick={() => board.trash(task.id)}>
                {t("Excluir")}
              </button>
            </div>
          ))}
        </div>
      )}
    </div>
  );
}

/** The trash: restorable for 7 days. */
export function DeletedView({ board, tasks, filters, now }: { board: BoardController; tasks: readonly BoardTask[]; filters: BoardFilters; now: number }) {
  const t = useTranslate();
  const shown = useMemo(() => trashCards(tasks, filters.client, now), [tasks, filters.client, now]);
  return (
    <div className="space-y-3" data-testid="deleted-view">
      <p className="text-sm text-neutral-600 dark:text-neutral-300">
        {t("Itens excluídos ficam aqui por 7 dias e podem ser restaurados. Depois disso são removidos definitivamente.")}
      </p>
      {shown.length === 0 ? (
        <p className="p-6 text-sm text-neutral-500">{t("Nenhuma tarefa excluída nos últimos 7 dias.")}</p>
      ) : (
        <div className="rounded-xl border border-neutral-200 bg-white dark:border-neutral-800 dark:bg-neutral-900">
          {shown.map((task) => (
            <div key={task.id} className={rowClass} data-testid="deleted-row">
              <span className="min-w-0 flex-1 truncate">{task.title}</span>
              <span className="text-xs text-neutral-500">{t("restaurável por mais {n} dia(s)", { n: restorableDays(task.deletedAt, now) })}</span>
              <button type="button" className="text-xs text-violet-700 hover:underline" onClick={() => board.restore(task.id)}>
                {t("Restaurar")}
              </button>
            </div>
          ))}
        </div>
      )}
    </div>
  );
}

/** One row per client with its counts; a click chooses that client. */
export function OverviewView({
  clients,
  cards,
  columns,
  onChoose,
}: {
  clients: readonly { name: string; brandColor?: string | null }[];
  cards: readonly BoardTask[];
  columns: readonly BoardColumn[];
  onChoose: (name: string) => void;
}) {
  const t = useTranslate();
  const rows = useMemo(() => overviewRows(clients.map((client) => client.name), cards, columns), [clients, cards, columns]);
  if (rows.every((row) => row.total === 0)) return <p className="p-6 text-sm text-neutral-500">{t("Nenhuma tarefa para os filtros atuais.")}</p>;
  return (
    <div className="overflow-x-auto rounded-xl border border-neutral-200 bg-white dark:border-neutral-800 dark:bg-neutral-900" data-testid="overview-view">
      <table className="w-full text-sm">
        <thead>
          <tr className="text-left text-xs text-neutral-500">
            <th className="px-3 py-2" />
            <th className="px-3 py-2" />
            <th className="px-3 py-2" />
            {columns.map((column) => (
              <th key={column.id} className="px-3 py-2">
                {column.label}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {rows.map((row, i) => (
            <tr key={row.name} className="cursor-pointer border-t border-neutral-100 hover:bg-neutral-50 dark:border-neutral-800" onClick={() => onChoose(row.name)}>
              <td className="px-3 py-2">
                <span className="flex items-center gap-2">
                  <span className="h-2.5 w-2.5 rounded-full" style={{ backgroundColor: clients[i]?.brandColor || "#737373" }} />
                  {row.name}
                </span>
              </td>
              <td className="px-3 py-2 text-red-600">{row.urgent}!</td>
              <td className="px-3 py-2 font-semibold">{row.total}</td>
              {row.perColumn.map((count, j) => (
                <td key={columns[j]!.id} className="px-3 py-2">
                  {count === 0 ? "—" : count}
                </td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
