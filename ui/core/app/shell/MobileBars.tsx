import { Link } from "react-router-dom";
import { useTranslate } from "../../i18n/LocaleProvider";
import { Icon } from "../../shell/Icon";
import type { Workspace } from "../../workspace/types";
import type { BadgeCounts } from "./NavList";
import { Badge } from "./Badge";
import { Brand, brandOf } from "./Brand";
import { InboxBell } from "./InboxBell";

/** Small screens: the brand (opens the workspace menu), the logo viewer button and the inbox bell. */
export function MobileTopBar({ workspace, inboxCount, onOpenWorkspaces, onOpenLogo }: { workspace: Workspace | undefined; inboxCount: number; onOpenWorkspaces: () => void; onOpenLogo: () => void }) {
  const t = useTranslate();
  const brandName = brandOf(workspace).name ?? t("Talvora");
  return (
    <div className="flex items-center gap-2 border-b border-neutral-200 bg-white px-3 py-2 md:hidden dark:border-neutral-800 dark:bg-neutral-900">
      <Brand workspace={workspace} showName onOpen={onOpenWorkspaces} />
      <button type="button" title={t("Visualizar logo de {brandName}", { brandName })} aria-label={t("Visualizar logo de {brandName}", { brandName })} onClick={onOpenLogo} className="flex h-7 w-7 items-center justify-center rounded-md text-neutral-500 hover:bg-neutral-100 dark:hover:bg-neutral-800">
        <Icon name="swap" size={14} />
      </button>
      <div className="ml-auto">
        <InboxBell count={inboxCount} />
      </div>
    </div>
  );
}

const BOTTOM_ITEMS = [
  { label: "Tarefas", path: "/board", icon: "tarefas" },
  { label: "Meu Trabalho", path: "/meu-trabalho", icon: "meu-trabalho" },
  { label: "Inbox", path: "/inbox", icon: "inbox" },
  { label: "Chat", path: "/chat", icon: "chat" },
] as const;

function isCurrent(path: string, pathname: string): boolean {
  return path === "/chat" ? pathname === "/chat" || pathname.startsWith("/chat/") : pathname === path;
}

/** The bottom bar below the medium width; "Mais" opens the sheet. */
export function MobileBottomBar({ pathname, counts, onMore }: { pathname: string; counts: BadgeCounts; onMore: () => void }) {
  const t = useTranslate();
  const cell = "flex flex-1 flex-col items-center gap-0.5 py-1.5 text-[11px]";
  return (
    <nav className="fixed inset-x-0 bottom-0 z-30 flex border-t border-neutral-200 bg-white pb-[env(safe-area-inset-bottom)] md:hidden dark:border-neutral-800 dark:bg-neutral-900">
      {BOTTOM_ITEMS.map((item) => {
        const count = item.path === "/inbox" ? counts.inbox : item.path === "/chat" ? counts.chat : 0;
        return (
          <Link key={item.path} to={item.path} aria-current={isCurrent(item.path, pathname) ? "page" : undefined} className={`${cell} ${isCurrent(item.path, pathname) ? "text-violet-700 dark:text-violet-300" : "text-neutral-500"}`}>
            <span className="relative">
              <Icon name={item.icon} />
              <Badge count={count} compact />
            </span>
            {t(item.label)}
          </Link>
        );
      })}
      <button type="button" onClick={onMore} className={`${cell} text-neutral-500`}>
        <Icon name="swap" />
        {t("Mais")}
      </button>
    </nav>
  );
}

/** Keeps pages clear of the bottom bar on small screens. */
export function BottomBarSpacer() {
  return <div aria-hidden="true" className="h-[calc(3.5rem+env(safe-area-inset-bottom))] md:hidden" />;
}
