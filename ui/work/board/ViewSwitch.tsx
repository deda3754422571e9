import { useTranslate } from "../../core/i18n/LocaleProvider";
import { BOARD_VIEWS, type BoardView } from "./model";

const LABELS: Record<BoardView, string> = {
  kanban: "Kanban",
  table: "Tabela",
  list: "Lista",
  gallery: "Galeria",
  archived: "Arquivadas",
  deleted: "Excluídas",
};

/** The views as a segmented control; a menu "Visão" on small screens. */
export function ViewSwitch({ view, onChange }: { view: BoardView; onChange: (view: BoardView) => void }) {
  const t = useTranslate();
  const label = (each: BoardView) => t(LABELS[each]);
  return (
    <>
      <div role="tablist" className="hidden rounded-lg bg-neutral-100 p-0.5 md:inline-flex dark:bg-neutral-800">
        {BOARD_VIEWS.map((each) => (
          <button
            key={each}
            type="button"
            role="tab"
            aria-selected={view === each}
            onClick={() => onChange(each)}
            className={`rounded-md px-2.5 py-1 text-sm ${view === each ? "bg-white font-semibold shadow-sm dark:bg-neutral-900" : "text-neutral-600 dark:text-neutral-300"}`}
          >
            {label(each)}
          </button>
        ))}
      </div>
      <label className="md:hidden">
        <span className="sr-only">{t("Visão")}</span>
        <select value={view} onChange={(event) => onChange(event.target.value as BoardView)} className="rounded-md border border-neutral-300 bg-white px-2 py-1 text-sm dark:border-neutral-700 dark:bg-neutral-900">
          {BOARD_VIEWS.map((each) => (
            <option key={each} value={each}>
              {label(each)}
            </option>
          ))}
        </select>
      </label>
    </>
  );
}
