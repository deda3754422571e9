import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { useLatest } from "../../../core/state/useLatest";
import { inputClass, secondaryButtonClass } from "../../../core/ui/styles";
import type { BoardColumnRecord } from "../api";

/** Longest column name the editor takes. */
export const COLUMN_NAME_MAX = 40;

interface Props {
  column: BoardColumnRecord;
  first: boolean;
  last: boolean;
  saving: boolean;
  onMove(direction: -1 | 1): void;
  onRename(name: string): Promise<unknown>;
  onColor(color: string): Promise<unknown>;
}

/** One column: order buttons, colour, and a name saved when the field is left or Enter is pressed. */
export function ColumnRow({ column, first, last, saving, onMove, onRename, onColor }: Props) {
  const t = useTranslate();
  const [draft, setDraft] = useState<string>();
  const [color, setColor] = useState<string>();
  const colorInput = useRef<HTMLInputElement>(null);

  // The picker reports every step of a drag as input; only its closing "change" is a choice worth saving.
  const chosen = useLatest(async (value: string) => {
    if (value.toLowerCase() !== column.color.toLowerCase()) await onColor(value);
    setColor(undefined);
  });
  useEffect(() => {
    const input = colorInput.current;
    if (!input) return;
    const listener = () => void chosen.current(input.value);
    input.addEventListener("change", listener);
    return () => input.removeEventListener("change", listener);
  }, [chosen]);

  async function commitName() {
    if (draft === undefined) return;
    const name = draft.trim();
    if (name === "" || name === column.name) {
      setDraft(undefined);
      return;
    }
    await onRename(name);
    setDraft(undefined);
  }

  function onKeyDown(event: KeyboardEvent<HTMLInputElement>) {
    // Leaving the field commits, so Enter only leaves it: one save, never two.
    if (event.key === "Enter") event.currentTarget.blur();
  }

  return (
    <li className="flex flex-wrap items-center gap-2 py-2" data-column={column.key}>
      <button type="button" className={secondaryButtonClass} disabled={first || saving} onClick={() => onMove(-1)} aria-label={t("Mover para cima")} title={t("Mover para cima")}>
        ↑
      </button>
      <button type="button" className={secondaryButtonClass} disabled={last || saving} onClick={() => onMove(1)} aria-label={t("Mover para baixo")} title={t("Mover para baixo")}>
        ↓
      </button>
      <input
        ref={colorInput}
        type="color"
        value={color ?? column.color}
        onChange={(event) => setColor(event.target.value)}
        aria-label={t("Cor da coluna {name}", { name: column.name })}
        className="h-9 w-10 cursor-pointer rounded border border-neutral-300 bg-transparent dark:border-neutral-700"
      />
      <input
        type="text"
        value={draft ?? column.name}
        maxLength={COLUMN_NAME_MAX}
        onChange={(event) => setDraft(event.target.value)}
        onBlur={() => void commitName()}
        onKeyDown={onKeyDown}
        aria-label={t("Nome da coluna {name}", { name: column.name })}
        className={`${inputClass} min-w-0 flex-1`}
      />
      {column.countsAsActive && <span className="rounded bg-blue-100 px-2 py-0.5 text-xs text-blue-800 dark:bg-blue-900/40 dark:text-blue-200">{t("ativo")}</span>}
      {column.countsAsDone && <span className="rounded bg-emerald-100 px-2 py-0.5 text-xs text-emerald-800 dark:bg-emerald-900/40 dark:text-emerald-200">{t("concluído")}</span>}
    </li>
  );
}
