import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { inputClass, mutedTextClass } from "../../../core/ui/styles";
import type { BoardColumnRecord, ColumnRoleKey, ColumnRoles } from "../api";
import type { ColumnRole } from "../columns";

interface Props {
  roles: readonly ColumnRole[];
  chosen: ColumnRoles;
  columns: readonly BoardColumnRecord[];
  saving: boolean;
  onChoose(role: ColumnRoleKey, columnKey: string): void;
}

/** Per automatic move, the column a card is sent to. */
export function RolesTable({ roles, chosen, columns, saving, onChoose }: Props) {
  const t = useTranslate();
  return (
    <section className="space-y-3 border-t border-neutral-200 pt-4 dark:border-neutral-800">
      <h3 className="text-sm font-semibold text-neutral-900 dark:text-neutral-50">{t("Ações automáticas → coluna")}</h3>
      <p className={mutedTextClass}>
        {t("Escolha para qual coluna o card vai em cada momento importante. Se você apagar uma coluna usada aqui, o sistema volta ao padrão sozinho.")}
      </p>
      <ul className="space-y-3">
        {roles.map((role) => {
          const value = chosen[role.key] ?? "";
          const known = columns.some((column) => column.key === value);
          return (
            <li key={role.key} className="grid gap-1 sm:grid-cols-2 sm:items-center">
              <span>
                <span className="block text-sm font-medium">{t(role.label)}</span>
                <span className="block text-xs text-neutral-500">{t(role.help)}</span>
              </span>
              <select
                className={inputClass}
                value={value}
                disabled={saving}
                aria-label={t(role.label)}
                onChange={(event) => onChoose(role.key, event.target.value)}
              >
                {!known && <option value={value}>—</option>}
                {columns.map((column) => (
                  <option key={column.key} value={column.key}>
                    {column.name}
                  </option>
                ))}
              </select>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
