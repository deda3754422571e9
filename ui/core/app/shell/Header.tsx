import { Link, useNavigate } from "react-router-dom";
import { useTranslate } from "../../i18n/LocaleProvider";
import { Icon } from "../../shell/Icon";
import { InboxBell } from "./InboxBell";
import { SectionSwitch, type Section } from "./SectionSwitch";
import { ThemeSwitch } from "./ThemeSwitch";

/** The bar above the content on large screens. */
export function Header({ section, inboxCount }: { section: Section; inboxCount: number }) {
  const t = useTranslate();
  const navigate = useNavigate();
  return (
    <header className="hidden items-center gap-2 border-b border-neutral-200 bg-white px-4 py-2 lg:flex dark:border-neutral-800 dark:bg-neutral-900">
      <SectionSwitch current={section} onChoose={(next) => void navigate(next === "docs" ? "/docs" : "/board")} />
      <div className="ml-auto flex items-center gap-1">
        <InboxBell count={inboxCount} />
        <ThemeSwitch />
        <Link to="/settings" aria-label={t("Configurações")} title={t("Configurações")} className="flex h-9 w-9 items-center justify-center rounded-md text-neutral-600 hover:bg-neutral-100 dark:text-neutral-300 dark:hover:bg-neutral-800">
          <Icon name="settings" />
        </Link>
      </div>
    </header>
  );
}
