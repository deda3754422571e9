import { useStoredUser } from "../../../core/app/useStoredUser";
import { errorText } from "../../../core/http/errorText";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { cardClass, errorTextClass, mutedTextClass } from "../../../core/ui/styles";
import { useActiveWorkspaceId } from "../../../core/workspace/useActiveWorkspaceId";
import { tasksApi, type ColumnsApi } from "../api";
import { shownColumns, shownRoles } from "../columns";
import { ColumnRow } from "./ColumnRow";
import { moveShown } from "./order";
import { RolesTable } from "./RolesTable";
import { useColumnSettings, type SaveState } from "./useColumnSettings";

/** Settings block "Colunas do Kanban": order, colour and name of the board's columns, and the column roles. */
export function ColumnSettings({ api = tasksApi }: { api?: ColumnsApi }) {
  const t = useTranslate();
  const workspaceId = useActiveWorkspaceId();
  const instagram = useStoredUser()?.features?.instagram === true;
  const { current, loading, loadError, state, save } = useColumnSettings(api, workspaceId);
  const saving = state.kind === "saving";

  let body;
  if (!workspaceId) body = <p className={mutedTextClass}>{t("Nenhum workspace ativo.")}</p>;
  else if (loading && !current) body = <p className={mutedTextClass}>{t("Carregando colunas…")}</p>;
  else if (!current) body = <p className={errorTextClass}>{errorText(loadError, t("Falha ao carregar as colunas."))}</p>;
  else {
    const all = current.columns ?? [];
    const shown = shownColumns(all, instagram);
    body = (
      <>
        <ul className="divide-y divide-neutral-200 dark:divide-neutral-800">
          {shown.map((column, index) => (
            <ColumnRow
              key={column.id}
              column={column}
              first={index === 0}
              last={index === shown.length - 1}
              saving={saving}
              onMove={(direction) =>
                void save((ws) => api.reorderBoardColumns(ws, moveShown(all, shown, index, direction).map((c) => c.id)))
              }
              onRename={(name) => save((ws) => api.updateBoardColumn(ws, column.id, { name }))}
              onColor={(color) => save((ws) => api.updateBoardColumn(ws, column.id, { color }))}
            />
          ))}
        </ul>
        <p className="text-xs text-neutral-500">
          {t("O nome é só visual — o sistema usa um identificador interno estável, então renomear nunca quebra automações, planejamento ou aprovações.")}
        </p>
        <RolesTable
          roles={shownRoles(instagram)}
          chosen={current.roles ?? {}}
          columns={shown}
          saving={saving}
          onChoose={(role, key) => void save((ws) => api.setBoardRoles(ws, { [role]: key }))}
        />
      </>
    );
  }

  return (
    <section className={`${cardClass} space-y-3`}>
      <header className="flex items-baseline justify-between gap-2">
        <h2 className="text-base font-semibold text-neutral-900 dark:text-neutral-50">{t("Colunas do Kanban")}</h2>
        <SaveNotice state={state} />
      </header>
      <p className={mutedTextClass}>{t("Renomeie, troque a cor e reordene as colunas do seu quadro. As mudanças valem para todo o workspace.")}</p>
      {body}
    </section>
  );
}

function SaveNotice({ state }: { state: SaveState }) {
  const t = useTranslate();
  if (state.kind === "saving") return <span className="text-xs text-neutral-500">{t("Salvando…")}</span>;
  if (state.kind === "saved") return <span className="text-xs text-emerald-600">{t("Salvo ✓")}</span>;
  if (state.kind === "failed") {
    return (
      <span role="alert" className="text-xs text-red-600 dark:text-red-400">
        {errorText(state.error, t("Não consegui salvar — tente de novo."))}
      </span>
    );
  }
  return null;
}
