import { useState } from "react";
import { menuTriggerProps, useDismiss, useMenu } from "../../ui/Menu";
import { useTranslate } from "../../i18n/LocaleProvider";
import { Icon } from "../../shell/Icon";
import { DocsPageTree } from "../../../collab/docs/DocsPageTree";
import { signOutHere } from "../signOut";
import type { User } from "../../session/types";
import type { RoleView, Workspace } from "../../workspace/types";
import type { ShellWorkspaces } from "../../workspace/layout/shellChoice";
import { WorkspaceSwitcher } from "../../workspace/switcher/WorkspaceSwitcher";
import type { NavGroupKey, NavItem, ShownGroup } from "../nav/navItems";
import { Brand } from "./Brand";
import { HelpMenu } from "./HelpMenu";
import { NavItemLink } from "./NavItemLink";
import { NavList, type BadgeCounts } from "./NavList";
import { ProfileLink } from "./ProfileLink";

interface SidebarProps {
  pinned: boolean;
  onTogglePin: () => void;
  openGroups: Record<NavGroupKey, boolean>;
  onToggleGroup: (key: NavGroupKey) => void;
  top: NavItem[];
  groups: ShownGroup[];
  pathname: string;
  counts: BadgeCounts;
  docsSection: boolean;
  workspace: Workspace | undefined;
  lists: ShellWorkspaces;
  onListsChange: (lists: ShellWorkspaces) => void;
  user: User | undefined;
  roleView: RoleView;
  onOpenLogo: () => void;
}

export function Sidebar(props: SidebarProps) {
  const t = useTranslate();
  const { pinned, pathname, counts } = props;
  const [hover, setHover] = useState(false);
  const switcher = useMenu();
  const switcherTrigger = menuTriggerProps(switcher, "dialog");
  const { setRoot: setSwitcherRoot, open: switcherOpen, menuId: switcherId, close: closeSwitcher } = switcher;
  // Presses inside a dialog the switcher opened do not count as outside.
  useDismiss(switcher, (target) => target instanceof Element && target.closest("[role=dialog]") !== null);

  const narrowItems = [...props.top, ...props.groups.flatMap((group) => group.items)];
  const iconButton = "flex h-8 w-8 items-center justify-center rounded-md text-neutral-600 hover:bg-neutral-100 dark:text-neutral-300 dark:hover:bg-neutral-800";
  return (
    <aside
      data-testid="sidebar"
      data-pinned={pinned ? "1" : "0"}
      onMouseEnter={() => setHover(true)}
      onMouseLeave={() => {
        setHover(false);
        closeSwitcher();
      }}
      className={`relative hidden shrink-0 flex-col border-r border-neutral-200 bg-white transition-[width] md:flex dark:border-neutral-800 dark:bg-neutral-900 ${pinned ? "w-60" : "w-16"} ${!pinned && hover ? "shadow-xl" : ""}`}
    >
      <div className={`flex items-center gap-1 border-b border-neutral-200 p-2 dark:border-neutral-800 ${pinned ? "" : "flex-col"}`}>
        <div className="min-w-0 flex-1">
          <Brand workspace={props.workspace} showName={pinned} onOpen={props.onOpenLogo} />
        </div>
        <div ref={setSwitcherRoot} className="relative">
          <button {...switcherTrigger} title={t("Trocar de workspace")} aria-label={t("Trocar de workspace")} className={iconButton}>
            <Icon name="swap" />
          </button>
          {switcherOpen && (
            <div id={switcherId} className="absolute left-0 top-full z-50 mt-2">
              <WorkspaceSwitcher lists={props.lists} shownId={props.workspace?.id} onListsChange={props.onListsChange} onClose={() => closeSwitcher()} />
            </div>
          )}
        </div>
        <button type="button" title={pinned ? t("Desafixar menu") : t("Fixar menu")} aria-label={pinned ? t("Desafixar menu") : t("Fixar menu")} aria-pressed={pinned} onClick={props.onTogglePin} className={iconButton}>
          <Icon name="pin" />
        </button>
      </div>

      <div className="flex-1 overflow-y-auto p-2">
        {props.docsSection ? (
          pinned ? (
            <DocsPageTree />
          ) : (
            <button type="button" title={t("Páginas dos Docs")} aria-label={t("Páginas dos Docs")} onClick={props.onTogglePin} className={`${iconButton} h-10 w-10`}>
              <Icon name="brandkit" />
            </button>
          )
        ) : pinned ? (
          <NavList top={props.top} groups={props.groups} pathname={pathname} counts={counts} open={props.openGroups} onToggle={props.onToggleGroup} />
        ) : (
          <nav className="flex flex-col items-center gap-1">
            {narrowItems.map((item) => (
              <NavItemLink key={item.path} item={item} narrow active={item.path === pathname} count={item.badge ? counts[item.badge] : 0} />
            ))}
          </nav>
        )}
      </div>

      <div className={`space-y-1 border-t border-neutral-200 p-2 dark:border-neutral-800 ${pinned ? "" : "flex flex-col items-center"}`}>
        <ProfileLink user={props.user} roleView={props.roleView} compact={!pinned} />
        <HelpMenu iconOnly={!pinned} />
        <button
          type="button"
          onClick={signOutHere}
          aria-label={pinned ? undefined : t("Sair")}
          title={pinned ? undefined : t("Sair")}
          className="flex w-full items-center gap-2.5 rounded-md px-2.5 py-1.5 text-sm text-neutral-600 hover:bg-neutral-100 dark:text-neutral-300 dark:hover:bg-neutral-800"
        >
          <Icon name="logout" />
          {pinned && t("Sair")}
        </button>
      </div>
    </aside>
  );
}
