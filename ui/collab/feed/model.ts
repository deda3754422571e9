import { displayTimeOf, isDeleted, splitFormats, formatClass, type BoardTask } from "../../work/tasks";
import type { FeedClient, FeedPin, InstagramMedia, InstagramProfile, InstagramReport } from "./types";

export type FeedPost = BoardTask;

const HOUR_MS = 3_600_000;
/** A posted task and a media item this close in time are the same publication. */
export const SAME_POST_WINDOW_MS = 600_000;

/** The post's date at its time (or 00:00), local time; 0 when the date is not a real day. */
export function postMoment(post: Pick<FeedPost, "date" | "postTime">): number {
  const ms = displayTimeOf(post);
  return Number.isNaN(ms) ? 0 : ms;
}

export function coverOf(post: Pick<FeedPost, "images" | "coverUrl" | "imageUrl">): string | undefined {
  return post.images?.[0] || post.coverUrl || post.imageUrl || undefined;
}

export function storyCoverOf(post: Pick<FeedPost, "storyImages" | "storyCoverUrl">): string | undefined {
  return post.storyImages?.[0] || post.storyCoverUrl || undefined;
}

/** The pictures of the post: its art, else the cover alone. */
export function picturesOf(post: Pick<FeedPost, "images" | "coverUrl" | "imageUrl">): string[] {
  if (post.images && post.images.length > 0) return post.images;
  const cover = coverOf(post);
  return cover ? [cover] : [];
}

/** In the grid: no format at all, or a feed-class part ("Feed", "Carrossel", "Reels"). */
export function belongsInGrid(post: Pick<FeedPost, "format">): boolean {
  const parts = splitFormats(post.format);
  return parts.length === 0 || parts.some((part) => formatClass(part) === "feed");
}

export function belongsInStories(post: Pick<FeedPost, "format">): boolean {
  return splitFormats(post.format).some((part) => formatClass(part) === "story");
}

export function isPlanned(status: string): boolean {
  return status === "APPROVED" || status === "SCHEDULED" || status === "POSTED";
}

/** The tile's word for a post's status (Portuguese source for translate). */
export function tileLabel(status: string): string {
  if (isPlanned(status)) return "planejado";
  if (status === "IN_APPROVAL") return "Em aprovação";
  if (status === "IN_REVISION") return "Em alteração";
  return "Em andamento";
}

export function isReel(post: Pick<FeedPost, "type">): boolean {
  return post.type === "VIDEO";
}

/** Archived for the feed: a user archived it, or it was posted more than 48 h before `now`. */
export function isFeedArchived(post: Pick<FeedPost, "deletedAt" | "archived" | "status" | "date" | "postTime">, now: number): boolean {
  if (isDeleted(post)) return false;
  if (post.archived) return true;
  return post.status === "POSTED" && now - postMoment(post) > 48 * HOUR_MS;
}

/** A client's posts: not deleted, not planning, not archived while the report is in use; newest first. */
export function postsOfClient(tasks: readonly FeedPost[], clientName: string, reportInUse: boolean, now: number): FeedPost[] {
  return tasks
    .filter((task) => task.clients.includes(clientName) && !isDeleted(task) && !task.planning && !(reportInUse && isFeedArchived(task, now)))
    .sort((a, b) => postMoment(b) - postMoment(a));
}

/** How many tasks name the client, as the chooser counts them. */
export function postCount(tasks: readonly Pick<FeedPost, "clients">[], clientName: string): number {
  return tasks.filter((task) => task.clients.includes(clientName)).length;
}

/**
 * Whether a posted task is already visible as one of the Instagram media: the
 * same media id, the same trimmed caption, or published within 10 minutes of
 * its post time.
 */
export function isOnInstagram(post: FeedPost, media: readonly InstagramMedia[]): boolean {
  if (post.status !== "POSTED") return false;
  const caption = (post.caption ?? "").trim();
  const at = postMoment(post);
  return media.some((item) => {
    if (post.igMediaId && item.id === post.igMediaId) return true;
    if (caption !== "" && (item.caption ?? "").trim() === caption) return true;
    const published = Date.parse(item.timestamp);
    return at > 0 && !Number.isNaN(published) && Math.abs(published - at) <= SAME_POST_WINDOW_MS;
  });
}

export type GridTab = "posts" | "reels";

export type GridItem = { kind: "post"; key: string; time: number; post: FeedPost } | { kind: "media"; key: string; time: number; media: InstagramMedia };

/**
 * The profile grid: the posts that belong in it (minus those already on
 * Instagram) with every media item, newest first and posts without a post
 * time ahead of all. "Reels" keeps reel posts with a cover and video media.
 */
export function gridItems(posts: readonly FeedPost[], media: readonly InstagramMedia[], tab: GridTab): GridItem[] {
  const planned: GridItem[] = posts
    .filter((post) => belongsInGrid(post) && !isOnInstagram(post, media))
    .filter((post) => tab === "posts" || (isReel(post) && coverOf(post) !== undefined))
    .map((post) => ({ kind: "post", key: `post:${post.id}`, time: postMoment(post), post }));
  const published: GridItem[] = media
    .filter((item) => tab === "posts" || item.mediaType === "VIDEO")
    .map((item) => {
      const time = Date.parse(item.timestamp);
      return { kind: "media", key: `media:${item.id}`, time: Number.isNaN(time) ? 0 : time, media: item };
    });
  // Array sort is stable: equal times keep planned posts before media, in their given order.
  return [...planned, ...published].sort((a, b) => {
    if ((a.time === 0) !== (b.time === 0)) return a.time === 0 ? -1 : 1;
    return b.time - a.time;
  });
}

export function storyPosts(posts: readonly FeedPost[]): FeedPost[] {
  return posts.filter(belongsInStories);
}

/** Posted tasks whose media the report does not list yet: the report is stale for them. */
export function unseenPublications(posts: readonly FeedPost[], media: readonly InstagramMedia[]): string[] {
  const ids = new Set(media.map((item) => item.id));
  return posts.filter((post) => post.status === "POSTED" && post.igMediaId && !ids.has(post.igMediaId)).map((post) => post.igMediaId as string);
}

export interface ShownProfile {
  handle: string;
  name: string;
  bio: string;
  picture?: string;
  category?: string;
  /** Absent without a report: the counters are hidden. */
  counters?: { posts: number; followers: number; following: number };
}

const stripAt = (text: string) => text.replace(/^@+/, "");

/** The header of the profile view: the report's profile when there is one, else the client record. */
export function shownProfile(client: FeedClient, report: InstagramReport | null | undefined): ShownProfile {
  const profile: InstagramProfile | null | undefined = report?.profile;
  if (report && profile) {
    return {
      handle: stripAt(profile.username || client.instagramHandle || client.name),
      name: profile.name || client.name,
      bio: profile.biography ?? "",
      picture: profile.profilePicUrl || undefined,
      category: profile.category || undefined,
      counters: { posts: profile.postsCount ?? report.media?.length ?? 0, followers: profile.followers ?? 0, following: profile.following ?? 0 },
    };
  }
  return {
    // A connected client's user name stands in for a handle it was never given.
    handle: stripAt(client.instagramHandle || client.igUsername || client.name),
    name: client.name,
    bio: client.bio ?? "",
    picture: client.avatarUrl || undefined,
    category: client.category || undefined,
  };
}

export function ptNumber(n: number): string {
  return new Intl.NumberFormat("pt-BR").format(n);
}

// ---- Generated caption ----

const STOP_WORDS = new Set(
  "a o e as os um uma de do da dos das no na nos nas ao aos em por para pra com sem sobre entre que qual quando onde como se mas ou nem tambem ja mais menos muito isso este esta esse essa aquele aquela eu voce ele ela seu sua meu minha foi ser ter the and for with post posts arte novo nova".split(" "),
);

export const CALL_TO_ACTION = "👉 Curtiu? Salva esse post e marca quem precisa ver!";

/** Up to `limit` keywords: plain lower-case words of 4+ letters, no stop words, by frequency then alphabetically. */
export function keywords(text: string, limit = 5): string[] {
  const words = text
    .toLowerCase()
    .normalize("NFD")
    .replace(/\p{M}/gu, "")
    .replace(/[^a-z0-9 ]+/g, " ")
    .split(" ")
    .filter((word) => word.length >= 4 && !/^\d+$/.test(word) && !STOP_WORDS.has(word));
  const counts = new Map<string, number>();
  for (const word of words) counts.set(word, (counts.get(word) ?? 0) + 1);
  return [...counts.entries()]
    .sort(([a, n], [b, m]) => m - n || (a < b ? -1 : a > b ? 1 : 0))
    .slice(0, limit)
    .map(([word]) => word);
}

function firstSentences(text: string, count: number): string {
  const collapsed = text.replace(/\s+/g, " ").trim();
  const sentences = collapsed.match(/[^.!?]+[.!?]*/g) ?? [];
  return sentences
    .map((sentence) => sentence.trim())
    .filter(Boolean)
    .slice(0, count)
    .join(" ");
}

/** The caption offered for a post that has neither caption nor briefing. */
export function generatedCaption(title: string, clients: readonly string[], fallbackHeadline: string): string {
  const headline = title.trim() || fallbackHeadline;
  const body = firstSentences(clients.join(", "), 2) || headline;
  const tags = keywords(`${body} ${headline}`).map((word) => `#${word}`);
  const tail = tags.length > 0 ? `\n.\n.\n.\n${tags.join(" ")}` : "";
  return `${headline}\n\n${body}\n\n${CALL_TO_ACTION}${tail}`;
}

// ---- Comments on the art ----

export const PIN_TEXT_LIMIT = 600;

/** A new comment at a relative position of picture `img`; the id numbers it after the ones there. */
export function newPin(pins: readonly FeedPin[], img: number, x: number, y: number, author: string, avatar: string | null | undefined, text: string): FeedPin {
  const id = `pin_${pins.length + 1}_${img}_${Math.round(x * 1000)}_${Math.round(y * 1000)}`;
  return { id, img, x, y, author, avatar: avatar ?? null, text: text.slice(0, PIN_TEXT_LIMIT) };
}

// ---- Carousel ----

export const CAROUSEL_EDGE_RESISTANCE = 0.3;
export const CAROUSEL_SWIPE_SHARE = 0.18;

/** How far the strip follows a drag of `dx` pixels: a third or so past either end. */
export function dragOffset(dx: number, index: number, count: number): number {
  const pastStart = index === 0 && dx > 0;
  const pastEnd = index === count - 1 && dx < 0;
  return pastStart || pastEnd ? dx * CAROUSEL_EDGE_RESISTANCE : dx;
}

/** The picture shown after a drag of `dx` pixels is released over a strip `width` wide. */
export function releaseIndex(dx: number, width: number, index: number, count: number): number {
  if (width <= 0 || Math.abs(dx) <= width * CAROUSEL_SWIPE_SHARE) return index;
  const next = dx < 0 ? index + 1 : index - 1;
  return Math.min(count - 1, Math.max(0, next));
}

// ---- Review of a carousel, piece by piece ----

export interface SlideDraft {
  status: "approved" | "change";
  comment: string;
}

export type SlideCheck = { ok: true; reviews: { index: number; status: "approved" | "change"; comment?: string }[]; changes: number } | { ok: false; missing: number };

/** One review per picture; an adjustment needs its text (`missing` is the 1-based picture). */
export function checkSlideReviews(drafts: readonly SlideDraft[]): SlideCheck {
  const missing = drafts.findIndex((draft) => draft.status === "change" && draft.comment.trim() === "");
  if (missing >= 0) return { ok: false, missing: missing + 1 };
  const reviews = drafts.map((draft, index) => (draft.status === "change" ? { index, status: draft.status, comment: draft.comment.trim() } : { index, status: draft.status }));
  return { ok: true, reviews, changes: reviews.filter((review) => review.status === "change").length };
}

/** The public feed page a token opens, on the public web address (see `publicWebBase`). */
export function feedShareLinkFor(publicBase: string, token: string): string {
  return `${publicBase.replace(/\/+$/, "")}/share/feed/${encodeURIComponent(token)}`;
}
