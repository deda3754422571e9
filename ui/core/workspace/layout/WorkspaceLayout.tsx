import { useEffect, useRef, useState } from "react";
import { NavLink, Outlet } from "react-router-dom";
import { useTranslate } from "../../i18n/LocaleProvider";
import { workspaceInitials } from "../initials";
import { Picture } from "../components/Picture";
import { NoAccessScreen } from "../access/NoAccessScreen";
import { WorkspaceSwitcher } from "../switcher/WorkspaceSwitcher";
import { useShellWorkspace } from "./useShellWorkspace";

const linkClass = ({ isActive }: { isActive: boolean }) =>
  `rounded-md px-2 py-1 text-sm ${isActive ? "bg-violet-100 font-medium text-violet-800 dark:bg-violet-900 dark:text-violet-100" : "text-neutral-600 hover:bg-neutral-100 dark:text-neutral-300 dark:hover:bg-neutral-800"}`;

/**
 * A plain bar above the signed-in pages: the workspace on screen, its switcher
 * and the workspace pages. It settles the active workspace and the role view
 * when it opens, and shows the no-access screen on a foreign sub-domain.
 */
export function WorkspaceLayout() {
  const t = useTranslate();
  const { shown, lists, noAccessSlug, setLists } = useShellWorkspace();
  const [switcherOpen, setSwitcherOpen] = useState(false);
  const switcherRef = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!switcherOpen) return;
    const onPress = (event: MouseEvent) => {
      // Presses inside a dialog the switcher opened do not count as outside.
      const target = event.target as Node;
      if (switcherRef.current?.contains(target) || (target instanceof Element && target.closest("[role=dialog]"))) return;
      setSwitcherOpen(false);
    };
    document.addEventListener("mousedown", onPress);
    return () => document.removeEventListener("mousedown", onPress);
  }, [switcherOpen]);

  return (
    <div className="flex min-h-full flex-col bg-neutral-50 dark:bg-neutral-950">
      <header className="flex items-center gap-3 border-b border-neutral-200 bg-white px-4 py-2 dark:border-neutral-800 dark:bg-neutral-900">
        <div className="flex min-w-0 items-center gap-2" data-testid="shown-workspace">
          {shown ? (
            <>
              <Picture src={shown.themeLogoUrl} initials={workspaceInitials(shown.name)} size={28} />
              <span className="truncate text-sm font-semibold text-neutral-900 dark:text-neutral-50">{shown.name}</span>
            </>
          ) : (
            <>
              <img src="/kestrel.svg" alt="" className="h-7 w-7" />
              <span className="text-sm font-semibold">{t("Talvora")}</span>
            </>
          )}
        </div>
        <div ref={switcherRef} className="relative">
          <button
            type="button"
            aria-expanded={switcherOpen}
            onClick={() => setSwitcherOpen((open) => !open)}
            className="rounded-md border border-neutral-300 px-2 py-1 text-xs text-neutral-700 hover:bg-neutral-100 dark:border-neutral-700 dark:text-neutral-200 dark:hover:bg-neutral-800"
          >
            {t("Trocar de workspace")}
          </button>
          {switcherOpen && (
            <div className="absolute left-0 top-full z-40 mt-2">
              <WorkspaceSwitcher lists={lists} shownId={shown?.id} onListsChange={setLists} onClose={() => setSwitcherOpen(false)} />
            </div>
          )}
        </div>
        <nav className="ml-auto flex items-center gap-1">
          <NavLink to="/board" className={linkClass}>
            {t("Tarefas")}
          </NavLink>
          <NavLink to="/team" className={linkClass}>
            {t("Membros")}
          </NavLink>
          <NavLink to="/settings" className={linkClass}>
            {t("Configurações")}
          </NavLink>
        </nav>
      </header>
      <div className="flex-1">{noAccessSlug ? <NoAccessScreen slug={noAccessSlug} workspaces={lists.workspaces} /> : <Outlet />}</div>
    </div>
  );
}
