import { Link } from "react-router-dom";
import { useTranslate } from "../../i18n/LocaleProvider";
import { Icon } from "../../shell/Icon";
import type { NavItem } from "../nav/navItems";
import { Badge } from "./Badge";

interface NavItemLinkProps {
  item: NavItem;
  active: boolean;
  count: number;
  /** Icons only, the label in a tooltip. */
  narrow?: boolean;
}

export function NavItemLink({ item, active, count, narrow = false }: NavItemLinkProps) {
  const t = useTranslate();
  const label = t(item.label);
  const tone = active
    ? "bg-violet-100 font-medium text-violet-800 dark:bg-violet-900/60 dark:text-violet-100"
    : "text-neutral-600 hover:bg-neutral-100 dark:text-neutral-300 dark:hover:bg-neutral-800";
  if (narrow) {
    return (
      <Link to={item.path} aria-label={label} aria-current={active ? "page" : undefined} className={`group relative flex h-10 w-10 items-center justify-center rounded-md ${tone}`}>
        <span className="relative">
          <Icon name={item.icon} />
          <Badge count={count} compact />
        </span>
        <span role="tooltip" className="pointer-events-none absolute left-full z-50 ml-2 hidden whitespace-nowrap rounded bg-neutral-900 px-2 py-1 text-xs text-white group-hover:block">
          {label}
        </span>
      </Link>
    );
  }
  return (
    <Link to={item.path} aria-current={active ? "page" : undefined} className={`flex items-center gap-2.5 rounded-md px-2.5 py-1.5 text-sm ${tone}`}>
      <Icon name={item.icon} />
      <span className="truncate">{label}</span>
      <Badge count={count} />
    </Link>
  );
}
