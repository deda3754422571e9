import { Fragment } from "react";
import { useTranslate } from "../../i18n/LocaleProvider";
import type { NavBadge, NavGroupKey, NavItem, ShownGroup } from "../nav/navItems";
import { NavItemLink } from "./NavItemLink";

export type BadgeCounts = Record<NavBadge, number>;

interface NavListProps {
  top: NavItem[];
  groups: ShownGroup[];
  pathname: string;
  counts: BadgeCounts;
  /** Open state per group; absent means every group is open with no header button (the "Mais" sheet). */
  open?: Record<NavGroupKey, boolean>;
  onToggle?: (key: NavGroupKey) => void;
}

/** The wide navigation: top items, a divider after "Meu Trabalho", then each shown group under its header. */
export function NavList({ top, groups, pathname, counts, open, onToggle }: NavListProps) {
  const t = useTranslate();
  const link = (item: NavItem) => <NavItemLink key={item.path} item={item} active={item.path === pathname} count={item.badge ? counts[item.badge] : 0} />;
  return (
    <nav className="space-y-1">
      {top.map((item) => (
        <Fragment key={item.path}>
          {link(item)}
          {item.dividerAfter && <hr className="my-2 border-neutral-200 dark:border-neutral-800" />}
        </Fragment>
      ))}
      {groups.map((group) => {
        const isOpen = open ? open[group.key] : true;
        return (
          <div key={group.key} className="pt-2">
            {open && onToggle ? (
              <button
                type="button"
                aria-expanded={isOpen}
                onClick={() => onToggle(group.key)}
                className="flex w-full items-center gap-1 px-2.5 py-1 text-xs font-semibold uppercase tracking-wide text-neutral-500 hover:text-neutral-800 dark:hover:text-neutral-200"
              >
                <span aria-hidden="true" className={`inline-block transition-transform ${isOpen ? "rotate-90" : ""}`}>
                  ›
                </span>
                {t(group.label)}
              </button>
            ) : (
              <p className="px-2.5 py-1 text-xs font-semibold uppercase tracking-wide text-neutral-500">{t(group.label)}</p>
            )}
            {isOpen && <div className="space-y-1">{group.items.map(link)}</div>}
          </div>
        );
      })}
    </nav>
  );
}
