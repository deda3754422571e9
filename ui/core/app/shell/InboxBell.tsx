import { Link } from "react-router-dom";
import { useTranslate } from "../../i18n/LocaleProvider";
import { Icon } from "../../shell/Icon";
import { badgeText } from "../nav/navItems";
import { Badge } from "./Badge";

export function InboxBell({ count }: { count: number }) {
  const t = useTranslate();
  // The shown count is part of the link's name, so what is seen is what is read out.
  const name = [t("Caixa de entrada"), badgeText(count)].filter(Boolean).join(" ");
  return (
    <Link to="/inbox" aria-label={name} title={name} className="relative flex h-9 w-9 items-center justify-center rounded-md text-neutral-600 hover:bg-neutral-100 dark:text-neutral-300 dark:hover:bg-neutral-800">
      <span className="relative">
        <Icon name="inbox" />
        <Badge count={count} compact />
      </span>
    </Link>
  );
}
