import { useMemo, useState } from "react";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { LockIcon } from "../../../core/workspace/components/LockIcon";
import { dangerButtonClass, inputClass, mutedTextClass, secondaryButtonClass } from "../../../core/ui/styles";
import type { StorageAsset } from "../api";
import { formatDate, formatSizeMb, searchAssets, selectableIds, selectedAmong, sortBySize, toggleAll, toggleOne, type SizeOrder } from "../model";

interface AssetsTableProps {
  assets: readonly StorageAsset[];
  busy: boolean;
  onMoveToTrash: (ids: string[]) => Promise<boolean>;
  onView: (asset: StorageAsset) => void;
}

const cell = "px-3 py-2 text-left";

/** The active assets: search, size order, selection (never of protected rows) and the move to the trash. */
export function AssetsTable({ assets, busy, onMoveToTrash, onView }: AssetsTableProps) {
  const t = useTranslate();
  const [search, setSearch] = useState("");
  const [order, setOrder] = useState<SizeOrder>("desc");
  const [selected, setSelected] = useState<Set<string>>(new Set());
  const visible = useMemo(() => sortBySize(searchAssets(assets, search), order), [assets, search, order]);
  const chosen = selectedAmong(selected, assets);
  const selectable = selectableIds(visible);
  const allChosen = selectable.length > 0 && selectable.every((id) => selected.has(id));
  const flipOrder = () => setOrder((o) => (o === "desc" ? "asc" : "desc"));
  const arrow = order === "desc" ? "↓" : "↑";

  const move = async () => {
    if (await onMoveToTrash(chosen)) setSelected(new Set());
  };

  return (
    <div className="space-y-3">
      <div className="flex flex-wrap items-center gap-2">
        <input type="search" value={search} onChange={(e) => setSearch(e.target.value)} placeholder={t("Buscar por nome ou projeto…")} aria-label={t("Buscar por nome ou projeto…")} className={`${inputClass} max-w-xs`} />
        <button type="button" onClick={flipOrder} className={secondaryButtonClass}>
          {t("Peso")} {arrow}
        </button>
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={allChosen} disabled={selectable.length === 0} onChange={() => setSelected((s) => toggleAll(s, visible))} />
          {t("Selecionar todos")}
        </label>
        <button type="button" onClick={() => void move()} disabled={busy || chosen.length === 0} className={`${dangerButtonClass} ml-auto`}>
          {t("Mover para lixeira")}
          {chosen.length > 0 ? ` (${chosen.length})` : ""}
        </button>
      </div>
      {visible.length === 0 ? (
        <p className={mutedTextClass}>{search.trim() ? t("Nenhum ativo corresponde à busca.") : t("Nenhum ativo armazenado.")}</p>
      ) : (
        <div className="overflow-x-auto">
          <table className="w-full text-sm">
            <thead className="text-xs uppercase text-neutral-500">
              <tr>
                <th className={cell} />
                <th className={cell}>{t("Nome")}</th>
                <th className={cell}>{t("Projeto")}</th>
                <th className={cell}>{t("Tipo")}</th>
                <th className={cell}>
                  <button type="button" onClick={flipOrder} className="uppercase">
                    {t("Tamanho")} {arrow}
                  </button>
                </th>
                <th className={cell}>{t("Data")}</th>
                <th className={cell}>{t("Ações")}</th>
              </tr>
            </thead>
            <tbody className="divide-y divide-neutral-200 dark:divide-neutral-800">
              {visible.map((asset) => (
                <tr key={asset.id} data-asset-id={asset.id}>
                  <td className={cell}>
                    <input
                      type="checkbox"
                      aria-label={asset.fileName}
                      checked={!asset.protected && selected.has(asset.id)}
                      disabled={!!asset.protected}
                      title={asset.protected ? t("Ativo protegido — não pode ser excluído") : undefined}
                      onChange={() => setSelected((s) => toggleOne(s, asset))}
                    />
                  </td>
                  <td className={`${cell} max-w-xs`}>
                    <span className="flex items-center gap-2">
                      <span className="truncate">{asset.fileName}</span>
                      {asset.protected && (
                        <span className="flex shrink-0 items-center gap-1 text-xs text-amber-700 dark:text-amber-300" title={t("Ativo protegido — não pode ser excluído")}>
                          <LockIcon className="h-3.5 w-3.5" />
                          {t("Protegido")}
                        </span>
                      )}
                    </span>
                  </td>
                  <td className={cell}>{asset.taskId || "—"}</td>
                  <td className={cell}>{asset.type}</td>
                  <td className={cell}>{formatSizeMb(asset.sizeMb)}</td>
                  <td className={cell}>{formatDate(asset.createdAt)}</td>
                  <td className={cell}>
                    <button type="button" onClick={() => onView(asset)} className="font-medium text-violet-700 hover:underline dark:text-violet-300">
                      {t("Visualizar")}
                    </button>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </div>
  );
}
