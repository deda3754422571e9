import { useTranslate } from "../../i18n/LocaleProvider";
import { Dialog } from "../../ui/Dialog";
import type { Workspace } from "../../workspace/types";
import { brandOf } from "./Brand";

export function LogoViewer({ workspace, onClose }: { workspace: Workspace | undefined; onClose: () => void }) {
  const t = useTranslate();
  const brand = brandOf(workspace);
  const name = brand.name ?? t("Talvora");
  return (
    <Dialog title={t("Logo do workspace")} hideTitle onClose={onClose} panelClassName="w-full max-w-sm space-y-3 rounded-xl bg-white p-5 text-center shadow-xl dark:bg-neutral-900">
        <div className="flex items-start">
          <div className="flex-1 text-left">
            <p className="text-xs uppercase text-neutral-500">{t("Logo do workspace")}</p>
            <p className="font-semibold">{name}</p>
          </div>
          <button type="button" aria-label={t("Fechar visualizacao da logo")} onClick={onClose} className="rounded-md px-2 py-1 text-neutral-500 hover:bg-neutral-100 dark:hover:bg-neutral-800">
            ✕
          </button>
        </div>
        <img src={brand.logo} alt={name} className="mx-auto h-48 w-48 object-contain" />
    </Dialog>
  );
}
