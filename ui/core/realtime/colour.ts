import type { OnlineEntry } from "./events";

/** A user's (or an object's) own colour: h = (h × 31 + code) mod 360 over the id, then hsl(h, 68%, 45%). */
export function userColour(id: string): string {
  let h = 0;
  for (let i = 0; i < id.length; i++) h = (h * 31 + id.charCodeAt(i)) % 360;
  return `hsl(${h}, 68%, 45%)`;
}

// Hex, rgb()/hsl() with plain numbers, or a bare colour word: nothing that could
// reach for a URL or break out of the style it is written into.
const SAFE_COLOUR = /^(#[0-9a-f]{3,8}|(rgb|rgba|hsl|hsla)\(\s*[-\d.%,\s/]+\)|[a-z]{3,20})$/i;

/** The colour text when it is a plain colour, else nothing. */
export function safeColour(value: string | undefined): string | undefined {
  const trimmed = value?.trim();
  return trimmed && SAFE_COLOUR.test(trimmed) ? trimmed : undefined;
}

/** How a user is drawn: the online entry's colour, else the colour computed from the user id. */
export function presenceColour(userId: string, entry: OnlineEntry | undefined): string {
  return safeColour(entry?.color) ?? userColour(userId);
}
