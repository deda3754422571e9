// The letters shown in place of a missing picture. Each place of the interface has its own rule.

function words(text: string | undefined): string[] {
  return (text ?? "").trim().split(/\s+/).filter(Boolean);
}

/** A workspace card: "?" for no words, the first two letters of one word, else the first letters of the first and last words. */
export function workspaceInitials(name: string | undefined): string {
  const list = words(name);
  if (list.length === 0) return "?";
  if (list.length === 1) return Array.from(list[0]!).slice(0, 2).join("").toUpperCase();
  return (Array.from(list[0]!)[0]! + Array.from(list[list.length - 1]!)[0]!).toUpperCase();
}

/** A person: the first letters of the first two words of the name, "•" when there is none. */
export function personInitials(name: string | undefined): string {
  const list = words(name);
  if (list.length === 0) return "•";
  return list
    .slice(0, 2)
    .map((word) => Array.from(word)[0]!)
    .join("")
    .toUpperCase();
}

/** A row of the switcher: the first two characters of the name. */
export function nameStartInitials(name: string | undefined): string {
  return Array.from((name ?? "").trim()).slice(0, 2).join("").toUpperCase() || "?";
}
