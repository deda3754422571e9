import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { Menu, menuTriggerProps, useMenu } from "../../../core/ui/Menu";
import { cardColumn, isCustomColumnKey, shownColumns } from "../../tasks";
import { useDetail } from "../context";

/** The stage button: the card's column, and "Mover para a etapa" to move it. */
export function StageMenu() {
  const t = useTranslate();
  const { task, columns, instagram, moveTo } = useDetail();
  const menu = useMenu();
  const triggerProps = menuTriggerProps(menu);
  const { setRoot } = menu;
  const current = cardColumn(task, new Set(columns.map((column) => column.key)));
  const here = columns.find((column) => column.key === current);
  const offered = shownColumns(columns, instagram);

  function choose(key: string) {
    menu.close(true);
    if (key !== current) moveTo(key);
  }

  return (
    <div
      ref={setRoot}
      className="relative"
      onKeyDown={(event) => {
        // The open menu is the top layer: Escape closes it, not the dialog.
        if (event.key === "Escape" && menu.open) {
          event.stopPropagation();
          menu.close(true);
        }
      }}
    >
      <button
        {...triggerProps}
        className="inline-flex items-center gap-2 rounded-full border border-neutral-300 px-3 py-1 text-sm font-medium dark:border-neutral-700"
        data-testid="stage-button"
      >
        <span aria-hidden className="h-2.5 w-2.5 rounded-full" style={{ backgroundColor: here?.color ?? "#64748b" }} />
        {here?.name ?? current}
      </button>
      <Menu menu={menu} label={t("Mover para a etapa")} className="absolute left-0 top-full z-10 mt-1 w-64 rounded-lg border border-neutral-200 bg-white p-1 shadow-lg dark:border-neutral-700 dark:bg-neutral-900">
        <p className="px-2 py-1 text-xs font-semibold uppercase text-neutral-500">{t("Mover para a etapa")}</p>
        {offered.map((column) => (
          <button
            key={column.key}
            type="button"
            role="menuitemradio"
            aria-checked={column.key === current}
            onClick={() => choose(column.key)}
            className="flex w-full items-center gap-2 rounded px-2 py-1.5 text-left text-sm hover:bg-neutral-100 focus:bg-neutral-100 dark:hover:bg-neutral-800 dark:focus:bg-neutral-800"
          >
            <span aria-hidden className="h-2.5 w-2.5 shrink-0 rounded-full" style={{ backgroundColor: column.color }} />
            <span className="flex-1">{column.name}</span>
            {isCustomColumnKey(column.key) && <span className="rounded bg-neutral-100 px-1 text-xs text-neutral-600 dark:bg-neutral-800 dark:text-neutral-300">{t("custom")}</span>}
            {column.key === current && <span aria-hidden>✓</span>}
          </button>
        ))}
      </Menu>
    </div>
  );
}
