import { useTranslate } from "../../i18n/LocaleProvider";
import type { Workspace } from "../../workspace/types";

/** The logo and name the shell shows: the workspace's when it is not a freelancer profile and has a logo, else the product's. */
export function brandOf(workspace: Workspace | undefined): { logo: string; name: string | undefined } {
  if (workspace && workspace.kind !== "FREELANCER" && workspace.themeLogoUrl) return { logo: workspace.themeLogoUrl, name: workspace.name };
  return { logo: "/kestrel.svg", name: undefined };
}

export function Brand({ workspace, showName, onOpen }: { workspace: Workspace | undefined; showName: boolean; onOpen: () => void }) {
  const t = useTranslate();
  const brand = brandOf(workspace);
  const name = brand.name ?? t("Talvora");
  return (
    <button type="button" onClick={onOpen} className="flex min-w-0 items-center gap-2 rounded-md p-1 hover:bg-neutral-100 dark:hover:bg-neutral-800">
      <img src={brand.logo} alt={showName ? "" : name} className="h-8 w-8 shrink-0 rounded-md object-contain" />
      {showName && <span className="truncate text-sm font-semibold text-neutral-900 dark:text-neutral-50">{name}</span>}
    </button>
  );
}
