import { useEffect, useState } from "react";
import { errorText } from "../../../core/http/errorText";
import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { safeHref } from "../../../core/shell/safeHref";
import { presignStorageGet } from "../../../core/storage/upload";
import { Dialog } from "../../../core/ui/Dialog";
import { errorTextClass, mutedTextClass, primaryButtonClass, secondaryButtonClass } from "../../../core/ui/styles";
import type { StorageAsset } from "../api";
import { isImageAsset } from "../model";

type ViewState = { kind: "loading" } | { kind: "ready"; url: string } | { kind: "failed"; message: string };
type Loaded = { key: string } & ({ kind: "ready"; url: string } | { kind: "failed"; message: string });

/** Shows an asset through a temporary address: the image itself, or buttons to open and download it. */
export function AssetViewer({ workspaceId, asset, onClose }: { workspaceId: string; asset: StorageAsset; onClose: () => void }) {
  const t = useTranslate();
  const [loaded, setLoaded] = useState<Loaded | undefined>(undefined);
  const key = asset.storageKey;
  // An answer for another asset never shows for this one.
  const state: ViewState = loaded && loaded.key === key ? loaded : { kind: "loading" };

  useEffect(() => {
    if (!key) return;
    let current = true;
    presignStorageGet(workspaceId, key).then(
      (url) => current && setLoaded(safeHref(url) ? { key, kind: "ready", url } : { key, kind: "failed", message: t("Não foi possível abrir este ativo.") }),
      (error: unknown) => current && setLoaded({ key, kind: "failed", message: errorText(error, t("Não foi possível abrir este ativo.")) }),
    );
    return () => {
      current = false;
    };
  }, [workspaceId, key, t]);

  return (
    <Dialog title={asset.fileName} onClose={onClose}>
      {!key ? (
        <p className={mutedTextClass}>{t("Este ativo não tem um arquivo associado para visualizar.")}</p>
      ) : state.kind === "loading" ? (
        <p className={mutedTextClass}>{t("Carregando…")}</p>
      ) : state.kind === "failed" ? (
        <p role="alert" className={errorTextClass}>
          {state.message}
        </p>
      ) : (
        <>
          {isImageAsset(asset) ? (
            <img src={state.url} alt={asset.fileName} className="mx-auto max-h-[60vh] max-w-full rounded-md object-contain" />
          ) : (
            <p className={mutedTextClass}>{t("Sem prévia para este tipo de arquivo — use os botões abaixo.")}</p>
          )}
          <div className="flex justify-end gap-2">
            <a href={state.url} target="_blank" rel="noopener noreferrer" className={secondaryButtonClass}>
              {t("Abrir em nova aba")}
            </a>
            <a href={state.url} download={asset.fileName} className={primaryButtonClass}>
              {t("Baixar")}
            </a>
          </div>
        </>
      )}
      <div className="flex justify-end">
        <button type="button" onClick={onClose} className={secondaryButtonClass}>
          {t("Fechar")}
        </button>
      </div>
    </Dialog>
  );
}
