import type { ConnectedAccount, InstagramMedia, InstagramReport, InstagramSource } from "./source.ts";

// Stand-in pictures drawn inline, so nothing is fetched from the network.
function tile(colour: string, label: string): string {
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="320" height="320"><rect width="320" height="320" fill="${colour}"/><text x="160" y="175" font-family="sans-serif" font-size="40" fill="#fff" text-anchor="middle">${label}</text></svg>`;
  return `data:image/svg+xml;base64,${Buffer.from(svg).toString("base64")}`;
}

/** The Instagram account of the demo client "Marca Solar", as recorded. */
export const MARCA_SOLAR_IG_USER_ID = "17841400000000001";

const MARCA_SOLAR_MEDIA: InstagramMedia[] = [
  ["ig-media-3", "Verão chegou! ☀️ Linha nova de protetores.", "2026-01-12T15:00:00.000Z", "CAROUSEL_ALBUM", "#f59e0b", "3"],
  ["ig-media-2", "Bastidores da sessão de fotos.", "2026-01-08T13:30:00.000Z", "VIDEO", "#ea580c", "2"],
  ["ig-media-1", "Bem-vindos ao perfil oficial da Marca Solar.", "2026-01-02T12:00:00.000Z", "IMAGE", "#d97706", "1"],
].map(([id, caption, timestamp, mediaType, colour, label]) => ({
  id: id!,
  caption: caption!,
  timestamp: timestamp!,
  mediaType: mediaType as InstagramMedia["mediaType"],
  mediaUrl: mediaType === "VIDEO" ? null : tile(colour!, label!),
  thumbnailUrl: tile(colour!, label!),
  permalink: `https://www.instagram.com/p/${id}/`,
}));

const RECORDED: Readonly<Record<string, Omit<InstagramReport, "fetchedAt">>> = {
  [MARCA_SOLAR_IG_USER_ID]: {
    profile: {
      username: "marcasolar",
      name: "Marca Solar",
      biography: "Protetores e cuidados para o seu verão ☀️",
      profilePicUrl: tile("#b45309", "MS"),
      postsCount: 3,
      followers: 12480,
      following: 312,
    },
    media: MARCA_SOLAR_MEDIA,
    growth: { pct: 2.4, net: 292, days: 30 },
    insights: { reach: 48210, profileViews: 3120, accountsEngaged: 2104, totalInteractions: 5230, likes: 4410, comments: 380, saves: 290, shares: 150 },
    engagementRate: 4.2,
    followerSeries: [
      { day: "2025-12-16", followers: 12188 },
      { day: "2026-01-15", followers: 12480 },
    ],
    bestTimes: [
      { weekday: 2, hour: 19, score: 100 },
      { weekday: 5, hour: 12, score: 82 },
    ],
    demographics: {
      gender: [
        { label: "F", value: 64 },
        { label: "M", value: 36 },
      ],
      age: [
        { label: "18-24", value: 28 },
        { label: "25-34", value: 45 },
        { label: "35-44", value: 27 },
      ],
      cities: [
        { label: "Salvador", value: 41 },
        { label: "Recife", value: 22 },
      ],
    },
    stories: { count: 14, views: 9120, replies: 37 },
    topPosts: MARCA_SOLAR_MEDIA.map((m, i) => ({ id: m.id, permalink: m.permalink, thumbnailUrl: m.thumbnailUrl, mediaType: m.mediaType, likeCount: 900 - i * 200, commentsCount: 60 - i * 15 })),
    autoSummary: {
      conclusion: "Crescimento estável, com os carrosséis puxando o engajamento.",
      highlights: ["Carrossel de verão foi o post mais salvo."],
      recommendations: ["Publicar às terças, 19h."],
    },
    postsAnalyzed: MARCA_SOLAR_MEDIA.length,
  },
};

/**
 * Answers from the recorded data above; an account it has no recording for has
 * no report. WARNING: a stand-in: no Instagram account is ever reached.
 */
export class RecordedInstagram implements InstagramSource {
  async report(account: ConnectedAccount, _force: boolean, now: number): Promise<InstagramReport | null> {
    const recorded = account.igUserId ? RECORDED[account.igUserId] : undefined;
    if (!recorded) return null;
    // A forced refresh "fetches" again: the same recording, stamped now.
    return { ...structuredClone(recorded), fetchedAt: new Date(now).toISOString() };
  }
}
