// The outside Instagram service the reports come from, behind one interface so
// the server can answer from recorded data (no Instagram account is reached).

export interface InstagramMedia {
  id: string;
  caption: string | null;
  timestamp: string;
  mediaType: "IMAGE" | "VIDEO" | "CAROUSEL_ALBUM";
  mediaUrl: string | null;
  thumbnailUrl: string | null;
  permalink: string;
}

export interface InstagramReport {
  profile: {
    username: string;
    name: string;
    biography: string;
    profilePicUrl: string | null;
    postsCount: number;
    followers: number;
    following: number;
  };
  media: InstagramMedia[];
  growth: { pct: number; net: number; days: number };
  insights: { reach: number; profileViews: number; accountsEngaged: number; totalInteractions: number; likes: number; comments: number; saves: number; shares: number };
  engagementRate: number;
  followerSeries: { day: string; followers: number }[];
  bestTimes: { weekday: number; hour: number; score: number }[];
  demographics: { gender: { label: string; value: number }[]; age: { label: string; value: number }[]; cities: { label: string; value: number }[] };
  stories: { count: number; views: number; replies: number } | null;
  topPosts: { id: string; permalink: string; thumbnailUrl: string | null; mediaType: string; likeCount: number; commentsCount: number }[];
  autoSummary: { conclusion: string; highlights: string[]; recommendations: string[] };
  postsAnalyzed: number;
  fetchedAt: string;
}

/** A connected client as the source needs it. */
export interface ConnectedAccount {
  igUserId: string | null;
  igUsername: string | null;
}

export interface InstagramSource {
  /** The account's report, or null when there is none; `force` asks for fresh data. */
  report(account: ConnectedAccount, force: boolean, now: number): Promise<InstagramReport | null>;
}
