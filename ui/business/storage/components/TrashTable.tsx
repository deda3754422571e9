import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { mutedTextClass } from "../../../core/ui/styles";
import type { StorageAsset } from "../api";
import { formatDate, formatSizeMb, trashCountText } from "../model";

const cell = "px-3 py-2 text-left";

/** Assets in the trash, each restorable until the server deletes it for good after 30 days. */
export function TrashTable({ assets, busy, onRestore }: { assets: readonly StorageAsset[]; busy: boolean; onRestore: (asset: StorageAsset) => void }) {
  const t = useTranslate();
  if (assets.length === 0) return <p className={mutedTextClass}>{t("A lixeira está vazia.")}</p>;
  return (
    <div className="space-y-3">
      <p className="flex flex-wrap items-center gap-2 text-sm">
        <span className="font-medium">{trashCountText(assets.length)}</span>
        <span className={mutedTextClass}>{t("Exclusão automática após 30 dias")}</span>
      </p>
      <div className="overflow-x-auto">
        <table className="w-full text-sm">
          <thead className="text-xs uppercase text-neutral-500">
            <tr>
              <th className={cell}>{t("Nome")}</th>
              <th className={cell}>{t("Projeto")}</th>
              <th className={cell}>{t("Tamanho")}</th>
              <th className={cell}>{t("Excluído em")}</th>
              <th className={cell}>{t("Ação")}</th>
            </tr>
          </thead>
          <tbody className="divide-y divide-neutral-200 dark:divide-neutral-800">
            {assets.map((asset) => (
              <tr key={asset.id} data-asset-id={asset.id}>
                <td className={`${cell} max-w-xs truncate`}>{asset.fileName}</td>
                <td className={cell}>{asset.taskId || "—"}</td>
                <td className={cell}>{formatSizeMb(asset.sizeMb)}</td>
                <td className={cell}>{formatDate(asset.deletedAt)}</td>
                <td className={cell}>
                  <button type="button" disabled={busy} onClick={() => onRestore(asset)} className="font-medium text-violet-700 hover:underline disabled:opacity-60 dark:text-violet-300">
                    {t("Restaurar")}
                  </button>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </div>
  );
}
