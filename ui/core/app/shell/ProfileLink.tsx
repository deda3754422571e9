import { Link } from "react-router-dom";
import { useTranslate } from "../../i18n/LocaleProvider";
import { Avatar } from "../../ui/Avatar";
import { personInitials } from "../../workspace/initials";
import { roleViewLabel } from "../../workspace/labels";
import type { User } from "../../session/types";
import type { RoleView } from "../../workspace/types";

/** The footer's link to "/settings": avatar, name and role view. */
export function ProfileLink({ user, roleView, compact = false }: { user: User | undefined; roleView: RoleView; compact?: boolean }) {
  const t = useTranslate();
  const name = user?.name || t("Usuário");
  return (
    <Link to="/settings" className="flex min-w-0 items-center gap-2 rounded-md p-1.5 hover:bg-neutral-100 dark:hover:bg-neutral-800">
      <Avatar name={user?.name} src={user?.avatarUrl} initials={personInitials(user?.name)} size={30} />
      {/* Named by its text, not an aria-label, so the name always holds what is seen. */}
      {compact && <span className="sr-only">{name}</span>}
      {!compact && (
        <span className="min-w-0">
          <span className="block truncate text-sm font-medium text-neutral-900 dark:text-neutral-50">{name}</span>
          <span className="block truncate text-xs text-neutral-500">{roleViewLabel(roleView)}</span>
        </span>
      )}
    </Link>
  );
}
