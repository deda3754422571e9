/** A client as the feed reads it (the clients module owns the full record). */
export interface FeedClient {
  id: string;
  name: string;
  instagramHandle?: string | null;
  avatarUrl?: string | null;
  bio?: string | null;
  brandColor?: string | null;
  igUserId?: string | null;
  igUsername?: string | null;
  category?: string | null;
}

/** One published item of the client's Instagram account. */
export interface InstagramMedia {
  id: string;
  caption?: string | null;
  timestamp: string;
  /** "IMAGE", "VIDEO", anything else is an album. */
  mediaType: string;
  mediaUrl?: string | null;
  thumbnailUrl?: string | null;
  permalink?: string | null;
}

export interface InstagramProfile {
  username?: string | null;
  name?: string | null;
  biography?: string | null;
  profilePicUrl?: string | null;
  postsCount?: number | null;
  followers?: number | null;
  following?: number | null;
  category?: string | null;
}

/** The fields of a client's Instagram report the feed reads. */
export interface InstagramReport {
  profile?: InstagramProfile | null;
  media?: InstagramMedia[] | null;
  fetchedAt?: string | null;
}

/** A comment placed on one picture of the art; `x`, `y` relative (0–1). */
export interface FeedPin {
  id: string;
  img: number;
  x: number;
  y: number;
  author: string;
  avatar?: string | null;
  text: string;
}

/** What the share-link dialog hands to its page. */
export interface ShareLinkRequest {
  expiresInDays: number;
  password?: string;
  approvalDueAt?: string;
}

export interface SlideReviewSent {
  index: number;
  status: "approved" | "change";
  comment?: string;
}
