import { Link } from "react-router-dom";
import { useTranslate } from "../../i18n/LocaleProvider";
import { Icon } from "../../shell/Icon";
import { Badge } from "./Badge";

export function InboxBell({ count }: { count: number }) {
  const t = useTranslate();
  return (
    <Link to="/inbox" aria-label={t("Caixa de entrada")} title={t("Caixa de entrada")} className="relative flex h-9 w-9 items-center justify-center rounded-md text-neutral-600 hover:bg-neutral-100 dark:text-neutral-300 dark:hover:bg-neutral-800">
      <span className="relative">
        <Icon name="inbox" />
        <Badge count={count} compact />
      </span>
    </Link>
  );
}
