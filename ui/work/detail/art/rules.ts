import { formatClass, splitFormats } from "../../tasks/formats";

/** Pictures the add tile allows in one art list. */
export const MAX_ART_PICTURES = 10;

/**
 * Whether the add tile is offered: only while the list plus the tiles still being read is under 10.
 * The picker, drops and pastes themselves are not limited.
 */
export function offersAddTile(pictures: number, pending: number): boolean {
  return pictures + pending < MAX_ART_PICTURES;
}

/** The list with the item at `from` moved to `to` (both clamped); the same list when nothing moves. */
export function moveItem<T>(list: readonly T[], from: number, to: number): T[] {
  const copy = [...list];
  if (from < 0 || from >= copy.length) return copy;
  const target = Math.max(0, Math.min(copy.length - 1, to));
  const [item] = copy.splice(from, 1);
  copy.splice(target, 0, item as T);
  return copy;
}

const UNSAFE_RUNS = /[^\p{L}\p{N}_-]+/gu;

/** The file name a downloaded picture gets: `{title}-{n}.{ext}`, the title made safe and at most 40 characters. */
export function downloadName(title: string, n: number, ext: string): string {
  const safe = title.replace(UNSAFE_RUNS, "-").replace(/^-+|-+$/g, "").slice(0, 40);
  return `${safe || "imagem"}-${n}.${ext}`;
}

/** The extension for a fetched picture's type: "png" for `data:` pictures, "jpeg" written "jpg". */
export function downloadExtension(address: string, mime: string | undefined): string {
  if (address.startsWith("data:")) return "png";
  const sub = (mime ?? "").split(";")[0]!.split("/")[1]?.trim().toLowerCase();
  if (!sub) return "png";
  if (sub === "jpeg") return "jpg";
  return sub.split("+")[0]!;
}

export type ArtHint = "reel" | "story" | "pages";

/** What the feed art section is called and which hint it shows, from the task's formats. */
export function feedArtHeading(format: string | undefined): { feedFormats: string[]; titled: boolean; hint: ArtHint } {
  const formats = splitFormats(format);
  const feedFormats = formats.filter((f) => formatClass(f) === "feed");
  const loneCarousel = feedFormats.length === 1 && /carross|carous/i.test(feedFormats[0]!);
  const hint: ArtHint = feedFormats.some((f) => /reel/i.test(f)) ? "reel" : formats.some((f) => formatClass(f) === "story") ? "story" : "pages";
  return { feedFormats, titled: feedFormats.length > 0 && !loneCarousel, hint };
}

/** Which parts of "Entrega" the formats call for. */
export function deliveryParts(format: string | undefined, feedArtCount: number): { feed: boolean; reel: boolean; story: boolean } {
  const formats = splitFormats(format);
  const classes = formats.map(formatClass);
  const onlyStory = classes.length > 0 && classes.every((c) => c === "story");
  return {
    feed: !(onlyStory && feedArtCount === 0),
    reel: formats.some((f) => formatClass(f) === "feed" && /reel/i.test(f)),
    story: classes.includes("story"),
  };
}
