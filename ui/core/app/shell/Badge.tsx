import { badgeText } from "../nav/navItems";

/** A count pill: nothing for 0, "9+" above nine. `compact` is the small counter on a narrow icon. */
export function Badge({ count, compact = false }: { count: number; compact?: boolean }) {
  const text = badgeText(count);
  if (!text) return null;
  const place = compact ? "absolute -right-1.5 -top-1.5 min-w-4 px-1 text-[10px]" : "ml-auto min-w-5 px-1.5 text-xs";
  return <span data-testid="badge" className={`rounded-full bg-violet-600 text-center font-semibold leading-4 text-white ${place}`}>{text}</span>;
}
