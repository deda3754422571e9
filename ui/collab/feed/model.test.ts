import { describe, expect, it } from "vitest";
import type { FeedPost } from "./model";
import {
  belongsInGrid,
  belongsInStories,
  checkSlideReviews,
  dragOffset,
  generatedCaption,
  gridItems,
  isOnInstagram,
  newPin,
  postsOfClient,
  releaseIndex,
  shownProfile,
  tileLabel,
  unseenPublications,
  CALL_TO_ACTION,
} from "./model";
import type { InstagramMedia } from "./types";

// Local times, as post times are: built from the same calendar fields the model reads.
const at = (date: string, time = "00:00") => new Date(`${date}T${time}:00`).getTime();

function post(id: string, fields: Partial<FeedPost> = {}): FeedPost {
  return {
    id,
    title: id,
    status: "IN_CREATION",
    createdAt: "2026-05-01T12:00:00.000Z",
    type: "SOCIAL",
    urgent: false,
    date: "2026-06-01",
    clients: ["Loja Azul"],
    assignees: [],
    blockedBy: [],
    revisions: [],
    coverUrl: null,
    storyCoverUrl: null,
    reelVideoUrl: null,
    ...fields,
  };
}

function media(id: string, timestamp: number, fields: Partial<InstagramMedia> = {}): InstagramMedia {
  return { id, timestamp: new Date(timestamp).toISOString(), mediaType: "IMAGE", caption: null, ...fields };
}

describe("grid and stories by format", () => {
  it.each([
    ["Story alone: stories only", "Story", false, true],
    ["Feed, Story: both", "Feed, Story", true, true],
    ["no format: grid", undefined, true, false],
    ["Carrossel: grid", "Carrossel", true, false],
    ["Cardápio only: neither", "Cardápio", false, false],
  ])("%s", (_case, format, grid, stories) => {
    expect([belongsInGrid(post("p", { format })), belongsInStories(post("p", { format }))]).toEqual([grid, stories]);
  });

  it.each([
    ["APPROVED", "planejado"],
    ["POSTED", "planejado"],
    ["IN_APPROVAL", "Em aprovação"],
    ["IN_REVISION", "Em alteração"],
    ["REQUESTED", "Em andamento"],
  ])("a %s tile reads %s", (status, label) => {
    expect(tileLabel(status)).toBe(label);
  });
});

describe("de-duplication against Instagram media", () => {
  const posted = post("p", { status: "POSTED", date: "2026-06-01", postTime: "10:00" });
  const ten = at("2026-06-01", "10:00");

  it.each<[string, InstagramMedia[], boolean, Partial<FeedPost>?]>([
    ["published 9 minutes later: shown once, as the media item", [media("m", ten + 9 * 60_000)], true],
    ["published 11 minutes later: shown twice", [media("m", ten + 11 * 60_000)], false],
    ["the same media id", [media("ig1", ten + 86_400_000)], true, { igMediaId: "ig1" }],
    ["the same trimmed caption", [media("m", ten + 86_400_000, { caption: "Oi! " })], true, { caption: " Oi!" }],
    ["empty captions never match", [media("m", ten + 86_400_000, { caption: "" })], false, { caption: "  " }],
    ["a post not yet posted is never hidden", [media("m", ten)], false, { status: "SCHEDULED" }],
  ])("%s", (_case, items, hidden, fields = {}) => {
    expect(isOnInstagram({ ...posted, ...fields }, items)).toBe(hidden);
  });

  it("asks again for posted tasks whose media the report does not hold", () => {
    const posts = [post("a", { status: "POSTED", igMediaId: "ig1" }), post("b", { status: "POSTED", igMediaId: "ig2" }), post("c", { igMediaId: "ig3" })];
    expect(unseenPublications(posts, [media("ig1", ten)])).toEqual(["ig2"]);
  });
});

describe("grid order", () => {
  const m1 = media("m1", at("2026-06-03", "09:00"));
  const m2 = media("m2", at("2026-05-20", "09:00"), { mediaType: "VIDEO" });
  const posts = [
    post("dated", { date: "2026-06-05", postTime: "18:00", pinned: true }),
    post("undated", { date: "not a date" }),
    post("older", { date: "2026-05-25" }),
    post("story", { date: "2026-06-10", format: "Story" }),
    post("reel", { date: "2026-06-04", type: "VIDEO", coverUrl: "/c.jpg" }),
    post("reelWithoutCover", { date: "2026-06-06", type: "VIDEO" }),
  ];

  it("posts without a post time come first, then newest first, media and posts merged; pinned posts keep their date's place", () => {
    expect(gridItems(posts, [m1, m2], "posts").map((item) => item.key)).toEqual([
      "post:undated",
      "post:reelWithoutCover",
      "post:dated",
      "post:reel",
      "media:m1",
      "post:older",
      "media:m2",
    ]);
  });

  it("Reels keep reel posts with a cover and video media", () => {
    expect(gridItems(posts, [m1, m2], "reels").map((item) => item.key)).toEqual(["post:reel", "media:m2"]);
  });

  it("an empty or absent report leaves the planned posts alone", () => {
    expect(gridItems([posts[2]!], [], "posts").map((item) => item.key)).toEqual(["post:older"]);
  });
});

describe("posts of a client", () => {
  const now = at("2026-06-10", "12:00");
  const tasks = [
    post("old-posted", { status: "POSTED", date: "2026-06-08", postTime: "11:00" }), // 49 h before now
    post("fresh", { date: "2026-06-09" }),
    post("deleted", { deletedAt: "2026-06-01T00:00:00Z" }),
    post("planning", { planning: true }),
    post("other", { clients: ["Outra"] }),
  ];
  it.each([
    ["with the report, posted 49 h ago is hidden", true, ["fresh"]],
    ["without it, it shows", false, ["fresh", "old-posted"]],
  ])("%s", (_case, reportInUse, ids) => {
    expect(postsOfClient(tasks, "Loja Azul", reportInUse, now).map((p) => p.id)).toEqual(ids);
  });
});

describe("generated caption", () => {
  it("builds headline, body, call to action and hashtags", () => {
    expect(generatedCaption("Lançamento", ["Loja Azul"], "Novidade chegando")).toBe(`Lançamento\n\nLoja Azul\n\n${CALL_TO_ACTION}\n.\n.\n.\n#azul #lancamento #loja`);
  });

  it("falls back to the fixed headline and keeps the first two sentences", () => {
    const caption = generatedCaption("  ", ["Café   Bom. Pão quente! Doce? Fim."], "Novidade chegando");
    expect(caption.split("\n\n").slice(0, 2)).toEqual(["Novidade chegando", "Café Bom. Pão quente!"]);
    expect(caption.endsWith("\n#cafe #chegando #novidade #quente")).toBe(true);
  });

  it("without keywords there are no dot lines", () => {
    expect(generatedCaption("Post", [], "x")).toBe(`Post\n\nPost\n\n${CALL_TO_ACTION}`);
  });
});

describe("post detail helpers", () => {
  it("numbers a pin and rounds its position into the id", () => {
    expect(newPin([], 1, 0.12345, 0.5, "Você", null, "x".repeat(700))).toMatchObject({ id: "pin_1_1_123_500", img: 1, text: "x".repeat(600) });
  });

  it.each([
    ["a drag past the first picture resists", 100, 0, 3, 30],
    ["a drag inside the strip follows", -100, 1, 3, -100],
    ["a drag past the last picture resists", -100, 2, 3, -30],
  ])("%s", (_case, dx, index, count, offset) => {
    expect(dragOffset(dx, index, count)).toBeCloseTo(offset);
  });

  it.each([
    [-181, 0, 1],
    [-179, 0, 0],
    [181, 1, 0],
    [181, 0, 0],
    [-500, 2, 2],
  ])("releasing a drag of %i px from picture %i of a 1000 px strip shows %i", (dx, index, shown) => {
    expect(releaseIndex(dx, 1000, index, 3)).toBe(shown);
  });

  it("refuses an adjustment without text and sends one review per picture", () => {
    expect(checkSlideReviews([{ status: "approved", comment: "" }, { status: "change", comment: " " }])).toEqual({ ok: false, missing: 2 });
    expect(checkSlideReviews([{ status: "approved", comment: "ignored" }, { status: "change", comment: " cor " }])).toEqual({
      ok: true,
      changes: 1,
      reviews: [
        { index: 0, status: "approved" },
        { index: 1, status: "change", comment: "cor" },
      ],
    });
  });

  it("the profile comes from the report, else from the client with no counters", () => {
    const client = { id: "c", name: "Loja Azul", instagramHandle: "@lojaazul", bio: "Bio", avatarUrl: "/a.png" };
    expect(shownProfile(client, null)).toEqual({ handle: "lojaazul", name: "Loja Azul", bio: "Bio", picture: "/a.png", category: undefined });
    expect(shownProfile(client, { profile: { username: "@azul.oficial", followers: 1200, postsCount: 3, following: 5 }, media: [] })).toMatchObject({
      handle: "azul.oficial",
      counters: { posts: 3, followers: 1200, following: 5 },
    });
  });
});
