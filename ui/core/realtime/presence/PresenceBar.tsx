import { memo } from "react";
import { useTranslate } from "../../i18n/LocaleProvider";
import type { OnlineEntry } from "../events";
import { presenceColour } from "../colour";

const SHOWN = 5;

/** The letters in place of a missing picture: the first letters of the first two words, "?" when there are none. */
export function presenceInitials(name: string): string {
  const words = name.trim().split(/\s+/).filter(Boolean);
  if (words.length === 0) return "?";
  return words
    .slice(0, 2)
    .map((word) => Array.from(word)[0]!)
    .join("")
    .toUpperCase();
}

/** Who is online in the workspace: up to five avatars, "+n" for the rest, and the count. Nothing when nobody is. */
export const PresenceBar = memo(function PresenceBar({ online }: { online: readonly OnlineEntry[] }) {
  const t = useTranslate();
  if (online.length === 0) return null;
  const count = online.length;
  const names = online.map((entry) => entry.name).join(", ");
  const rest = count - SHOWN;
  return (
    <div
      role="group"
      title={names}
      aria-label={t("{count} online: {names}", { count, names })}
      className="inline-flex items-center gap-2 text-xs text-neutral-600 dark:text-neutral-300"
      data-testid="presence-bar"
    >
      <div className="flex -space-x-2">
        {online.slice(0, SHOWN).map((entry) => (
          <PresenceAvatar key={entry.userId} entry={entry} />
        ))}
      </div>
      {rest > 0 && <span className="font-medium">{t("+{n}", { n: rest })}</span>}
      <span aria-hidden="true" className="h-2 w-2 animate-pulse rounded-full bg-green-500" />
      <span>{t("{count} online", { count })}</span>
    </div>
  );
});

function PresenceAvatar({ entry }: { entry: OnlineEntry }) {
  const box = "h-7 w-7 shrink-0 rounded-full ring-2 ring-white dark:ring-neutral-900";
  if (entry.avatarUrl) return <img src={entry.avatarUrl} alt="" className={`${box} object-cover`} data-testid="presence-avatar" />;
  return (
    <span
      aria-hidden="true"
      className={`${box} inline-flex items-center justify-center text-[11px] font-semibold text-white`}
      style={{ backgroundColor: presenceColour(entry.userId, entry) }}
      data-testid="presence-avatar"
    >
      {presenceInitials(entry.name)}
    </span>
  );
}
