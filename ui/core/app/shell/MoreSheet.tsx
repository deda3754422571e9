import { Link } from "react-router-dom";
import { useTranslate } from "../../i18n/LocaleProvider";
import { Dialog } from "../../ui/Dialog";
import { Icon } from "../../shell/Icon";
import { DocsPageTree } from "../../../collab/docs/DocsPageTree";
import { signOutHere } from "../signOut";
import type { User } from "../../session/types";
import type { RoleView, Workspace } from "../../workspace/types";
import type { NavItem, ShownGroup } from "../nav/navItems";
import { HelpMenu } from "./HelpMenu";
import { NavList, type BadgeCounts } from "./NavList";
import { ProfileLink } from "./ProfileLink";
import { SectionSwitch, type Section } from "./SectionSwitch";

interface MoreSheetProps {
  section: Section;
  onSection: (section: Section) => void;
  onClose: () => void;
  onOpenWorkspaces: () => void;
  workspace: Workspace | undefined;
  top: NavItem[];
  groups: ShownGroup[];
  pathname: string;
  counts: BadgeCounts;
  user: User | undefined;
  roleView: RoleView;
}

/** The "Mais" sheet of small screens: every shown group open, or the documents. */
export function MoreSheet(props: MoreSheetProps) {
  const t = useTranslate();
  return (
    <Dialog title={t("Mais")} hideTitle onClose={props.onClose} overlayClassName="items-end md:hidden" panelClassName="max-h-[85vh] w-full space-y-3 overflow-y-auto rounded-t-2xl bg-white p-4 dark:bg-neutral-900">
        <div className="flex items-center gap-2">
          <SectionSwitch current={props.section} onChoose={props.onSection} />
          <button type="button" aria-label={t("Fechar")} onClick={props.onClose} className="ml-auto rounded-md px-2 py-1 text-neutral-500 hover:bg-neutral-100 dark:hover:bg-neutral-800">
            ✕
          </button>
        </div>
        <button type="button" onClick={props.onOpenWorkspaces} className="flex w-full items-center gap-2 rounded-md border border-neutral-200 p-2 text-left text-sm dark:border-neutral-800">
          <Icon name="swap" />
          <span className="font-medium">{t("Trocar workspace")}</span>
          <span className="ml-auto truncate text-neutral-500">{props.workspace?.name ?? ""}</span>
        </button>
        {props.section === "docs" ? (
          <DocsPageTree />
        ) : (
          <NavList top={props.top} groups={props.groups} pathname={props.pathname} counts={props.counts} />
        )}
        <div className="space-y-1 border-t border-neutral-200 pt-2 dark:border-neutral-800">
          <ProfileLink user={props.user} roleView={props.roleView} />
          <Link to="/settings" className="flex items-center gap-2.5 rounded-md px-2.5 py-1.5 text-sm text-neutral-600 dark:text-neutral-300">
            <Icon name="settings" />
            {t("Configuracoes")}
          </Link>
          <HelpMenu />
          <button type="button" onClick={signOutHere} className="flex w-full items-center gap-2.5 rounded-md px-2.5 py-1.5 text-sm text-neutral-600 dark:text-neutral-300">
            <Icon name="logout" />
            {t("Sair")}
          </button>
        </div>
    </Dialog>
  );
}
