import { useMemo, type ReactNode } from "react";
import { useTranslate } from "../../i18n/LocaleProvider";
import { hostInternals, type HostInternals } from "../internals";
import { currentWindow } from "../window";
import { CloseIcon, MaximizeIcon, MinimizeIcon } from "./icons";
import { TitleBarMenu } from "./TitleBarMenu";
import { useAutostart, useMaximized } from "./useHostWindow";

export interface DesktopTitleBarProps {
  /** Reloads the page; replaced in tests. */
  reload?: () => void;
}

const reloadPage = () => window.location.reload();

/** The window's own title bar inside the desktop host; renders nothing (and calls nothing) elsewhere. */
export function DesktopTitleBar({ reload = reloadPage }: DesktopTitleBarProps) {
  const internals = useMemo(() => hostInternals(), []);
  if (!internals) return null;
  return <TitleBar internals={internals} reload={reload} />;
}

function TitleBar({ internals, reload }: { internals: HostInternals; reload: () => void }) {
  const t = useTranslate();
  const win = useMemo(() => currentWindow(internals), [internals]);
  const maximized = useMaximized(win);
  const { enabled: autostartEnabled, toggle: toggleAutostart } = useAutostart(internals);
  // Host errors here change nothing on screen, so they are dropped.
  const quietly = (operation: () => Promise<void>) => () => void operation().catch(() => undefined);

  const resetLocalData = () => {
    try {
      // The session lives in local storage: emptying it signs the user out.
      window.localStorage.clear();
    } catch {
      // Storage unavailable: reloading is all that is left to do.
    }
    reload();
  };

  return (
    // Only presses on the bar itself drag ("true" does not reach its children).
    <div
      data-host-drag-region="true"
      className="relative z-50 flex h-8 shrink-0 items-center justify-between border-b border-neutral-200 bg-white select-none dark:border-neutral-800 dark:bg-neutral-950"
    >
      <TitleBarMenu
        autostartEnabled={autostartEnabled}
        onToggleAutostart={toggleAutostart}
        onReload={reload}
        onResetLocalData={resetLocalData}
        onQuit={quietly(win.close)}
      />
      <div className="flex h-full">
        <WindowButton label={t("Minimizar")} onClick={quietly(win.minimize)}>
          <MinimizeIcon />
        </WindowButton>
        <WindowButton label={t("Maximizar")} onClick={quietly(win.toggleMaximize)}>
          <MaximizeIcon maximized={maximized} />
        </WindowButton>
        <WindowButton label={t("Fechar")} onClick={quietly(win.close)} danger>
          <CloseIcon />
        </WindowButton>
      </div>
    </div>
  );
}

interface WindowButtonProps {
  label: string;
  onClick: () => void;
  children: ReactNode;
  danger?: boolean;
}

function WindowButton({ label, onClick, children, danger = false }: WindowButtonProps) {
  return (
    <button
      type="button"
      title={label}
      aria-label={label}
      onClick={onClick}
      className={`inline-flex h-full w-12 items-center justify-center text-neutral-600 dark:text-neutral-300 ${
        danger ? "hover:bg-red-600 hover:text-white" : "hover:bg-neutral-100 dark:hover:bg-neutral-800"
      }`}
    >
      {children}
    </button>
  );
}
