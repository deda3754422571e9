// Small marks for the usual networks; any other platform shows its first letter.
const MARKS: readonly (readonly [string, string, string])[] = [
  ["instagram", "IG", "#c13584"],
  ["tiktok", "TT", "#111827"],
  ["facebook", "f", "#1877f2"],
  ["linkedin", "in", "#0a66c2"],
  ["pinterest", "P", "#bd081c"],
  ["youtube", "YT", "#cc0000"],
  ["twitter", "X", "#111827"],
];

/** A platform's coloured mark, hidden from assistive technology (the name is always beside it or in a label). */
export function PlatformIcon({ name, size = 18 }: { name: string; size?: number }) {
  const lower = name.toLowerCase();
  const [, text, colour] = MARKS.find(([word]) => lower.includes(word)) ?? ["", name.trim().charAt(0).toUpperCase() || "?", "#64748b"];
  return (
    <span
      aria-hidden="true"
      className="inline-flex shrink-0 items-center justify-center rounded font-bold text-white"
      style={{ width: size, height: size, fontSize: Math.round(size * 0.5), backgroundColor: colour }}
    >
      {text}
    </span>
  );
}
