import { Avatar } from "../../ui/Avatar";
import { workspaceInitials } from "../initials";
import { kindLabel, membershipBadge } from "../labels";
import type { ChooserEntry } from "./chooserModel";

/** One workspace of the chooser: logo or initials, name, how the user belongs, and its kind. */
export function WorkspaceCard({ entry, onChoose }: { entry: ChooserEntry; onChoose: () => void }) {
  const { workspace } = entry;
  const badge = membershipBadge(entry.via);
  return (
    <button
      type="button"
      onClick={onChoose}
      className="flex w-full items-center gap-4 rounded-xl border border-neutral-200 bg-white p-4 text-left shadow-sm hover:border-violet-400 dark:border-neutral-800 dark:bg-neutral-900"
    >
      <Avatar src={workspace.themeLogoUrl} initials={workspaceInitials(workspace.name)} size={44} shape="square" />
      <span className="min-w-0 flex-1">
        <span className="block truncate font-semibold text-neutral-900 dark:text-neutral-50">{workspace.name}</span>
        <span className="block text-xs text-neutral-500">{kindLabel(workspace.kind)}</span>
      </span>
      {badge && <span className="rounded-full bg-violet-100 px-2 py-0.5 text-xs font-medium text-violet-800 dark:bg-violet-900 dark:text-violet-100">{badge}</span>}
    </button>
  );
}
