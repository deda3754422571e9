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

/** White initials, or near-black ones where white would be too faint to read (light or mid greens, yellows, cyans). */
export function initialsColour(colour: string): string {
  const hsl = /^hsl\(\s*([\d.]+)\s*,\s*([\d.]+)%\s*,\s*([\d.]+)%\s*\)$/i.exec(colour);
  const hex = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(colour);
  let rgb: number[] | undefined;
  if (hex) rgb = [hex[1]!, hex[2]!, hex[3]!].map((part) => parseInt(part, 16) / 255);
  if (hsl) {
    const [h, s, l] = [Number(hsl[1]), Number(hsl[2]) / 100, Number(hsl[3]) / 100];
    const a = s * Math.min(l, 1 - l);
    const f = (n: number) => {
      const k = (n + h / 30) % 12;
      return l - a * Math.max(-1, Math.min(k - 3, 9 - k, 1));
    };
    rgb = [f(0), f(8), f(4)];
  }
  if (!rgb) return "#ffffff";
  const [r, g, b] = rgb.map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4)) as [number, number, number];
  const luminance = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  return 1.05 / (luminance + 0.05) >= 4.5 ? "#ffffff" : "#1c1c1c";
}

function PresenceAvatar({ entry }: { entry: OnlineEntry }) {
  const box = "h-7 w-7 shrink-0 rounded-full ring-2 ring-white dark:ring-neutral-900";
  if (entry.avatarUrl) return <img src={entry.avatarUrl} alt="" className={`${box} object-cover`} data-testid="presence-avatar" />;
  return (
    <span
      aria-hidden="true"
      className={`${box} inline-flex items-center justify-center text-[11px] font-semibold`}
      style={{ backgroundColor: presenceColour(entry.userId, entry), color: initialsColour(presenceColour(entry.userId, entry)) }}
      data-testid="presence-avatar"
    >
      {presenceInitials(entry.name)}
    </span>
  );
}
