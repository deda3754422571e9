import { describe, expect, it } from "vitest";
import { platformsOffered, formatClass, postsToInstagram, splitFormats, typeFromCategoryName } from "./formats";
import {
  blockersOf,
  countsByType,
  filterByPeople,
  firstPicture,
  firstStoryPicture,
  indexById,
  isActiveOnBoard,
  isArchived,
  isInTrash,
  isPlanningItem,
  isVisibleOutsideBoard,
} from "./predicates";
import { isTaskStatus, shownStatuses } from "./statuses";
import { boardTask, ptText } from "./testing";
import { displayTimeOf, formatDate, postTimeOf } from "./times";

process.env.TZ = "America/Sao_Paulo";
const NOW = Date.parse("2026-12-16T13:00:00.000Z"); // 16/12/2026 10:00 local
const daysAgo = (days: number) => new Date(NOW - days * 86_400_000).toISOString();

describe("lifecycle predicates", () => {
  it.each([
    //  case                                   task                                                        trash  archived active outside
    ["deleted six days ago", { deletedAt: daysAgo(6) }, true, false, false, false],
    ["deleted eight days ago", { deletedAt: daysAgo(8) }, false, false, false, false],
    ["posted three days ago", { status: "POSTED", date: "2026-12-13" }, false, true, false, true],
    ["posted yesterday", { status: "POSTED", date: "2026-12-15", postTime: "09:00" }, false, false, true, true],
    ["approved three days ago", { status: "APPROVED", date: "2026-12-13" }, false, false, true, true],
    ["archived by a user", { archived: true }, false, true, false, true],
    ["a planning item", { planning: true }, false, false, false, false],
    ["a deleted planning item", { planning: true, deletedAt: daysAgo(1) }, true, false, false, false],
  ])("%s", (_case, over, trash, archived, active, outside) => {
    const task = boardTask(over);
    expect([isInTrash(task, NOW), isArchived(task, NOW), isActiveOnBoard(task, NOW), isVisibleOutsideBoard(task)]).toEqual([
      trash,
      archived,
      active,
      outside,
    ]);
  });

  it("a deleted planning item is no planning item", () => {
    expect(isPlanningItem(boardTask({ planning: true, deletedAt: daysAgo(1) }))).toBe(false);
  });
});

describe("blockers, people and counts", () => {
  const tasks = [
    boardTask({ id: "a", title: "A", status: "IN_CREATION", assignees: ["u1"], urgent: true, type: "PRINT" }),
    boardTask({ id: "b", title: "B", status: "SCHEDULED", assignees: ["u1", "u2"], type: "PRINT" }),
    boardTask({ id: "c", title: "C", status: "REQUESTED", assignees: [], urgent: true, type: "VIDEO" }),
  ];

  it("blockers are the named tasks that exist and are not approved-like", () => {
    expect(blockersOf(boardTask({ blockedBy: ["a", "b", "zz", "c"] }), indexById(tasks)).map((t) => t.id)).toEqual(["a", "c"]);
  });

  it.each([
    ["nobody chosen", {}, ["a", "b", "c"]],
    ["one member", { memberId: "u1" }, ["a", "b"]],
    ["urgent only", { urgentOnly: true }, ["a", "c"]],
    ["a member, urgent only", { memberId: "u1", urgentOnly: true }, ["a"]],
  ])("people filter: %s", (_case, filter, ids) => {
    expect(filterByPeople(tasks, filter).map((t) => t.id)).toEqual(ids);
  });

  it("counts every type, most frequent first", () => {
    expect(countsByType(tasks, ptText).map(({ label, count }) => `${label} ${count}`)).toEqual([
      "Impresso 2",
      "Vídeo 1",
      "Redes sociais 0",
      "Branding 0",
      "Web 0",
    ]);
  });
});

describe("pictures, times and dates", () => {
  it.each([
    ["first feed picture", { images: ["a.png", "b.png"], coverUrl: "c.png" }, "a.png"],
    ["an empty art list falls to the cover", { images: [], coverUrl: "c.png" }, "c.png"],
    ["the legacy single picture last", { imageUrl: "old.png" }, "old.png"],
    ["none", {}, undefined],
  ])("first picture: %s", (_case, over, expected) => {
    expect(firstPicture(boardTask(over))).toBe(expected);
  });

  it("first story picture falls back to the story cover", () => {
    expect(firstStoryPicture(boardTask({ storyImages: ["s.png"], storyCoverUrl: "sc.png" }))).toBe("s.png");
    expect(firstStoryPicture(boardTask({ storyCoverUrl: "sc.png" }))).toBe("sc.png");
  });

  it("display and post times are local, midnight without a usable time, 0 without a post date", () => {
    expect(displayTimeOf({ date: "2026-12-16", postTime: "10:00" })).toBe(NOW);
    expect(displayTimeOf({ date: "2026-12-16", postTime: "" })).toBe(Date.parse("2026-12-16T03:00:00.000Z"));
    expect(postTimeOf({ postDate: undefined, postTime: "10:00" })).toBe(0);
    expect(postTimeOf({ postDate: "2026-02-30", postTime: "10:00" })).toBe(0);
  });

  it.each([
    ["a calendar date stays that day", "2026-12-01", "01/12/2026"],
    ["a date-time shows its local day", "2026-12-01T01:00:00.000Z", "30/11/2026"],
    ["empty", "", "—"],
    ["not a date", "amanhã", "—"],
    ["a day that does not exist", "2026-02-30", "—"],
  ])("date display: %s", (_case, text, shown) => {
    expect(formatDate(text)).toBe(shown);
  });
});

describe("statuses, formats and platforms", () => {
  it("isTaskStatus accepts only the seven", () => {
    expect(["REQUESTED", "POSTED", "requested", "ARCHIVED", "", 3].map(isTaskStatus)).toEqual([true, true, false, false, false, false]);
  });

  it("SCHEDULED is offered only with the Instagram feature", () => {
    expect(shownStatuses(false)).not.toContain("SCHEDULED");
    expect(shownStatuses(true)).toHaveLength(7);
  });

  it.each([
    ["Impressos gráficos", "PRINT"],
    ["Cardapio", "PRINT"],
    ["Motion design", "VIDEO"],
    ["Reels", "VIDEO"],
    ["Identidade visual", "BRANDING"],
    ["Landing pages", "WEB"],
    ["Vídeo para site", "VIDEO"],
    ["Redes Sociais", "SOCIAL"],
  ])("type of the category %s", (name, type) => {
    expect(typeFromCategoryName(name)).toBe(type);
  });

  it("formats split, trim and classify", () => {
    expect(splitFormats(" Feed, Story ,, Cardápio ")).toEqual(["Feed", "Story", "Cardápio"]);
    expect(["Feed", "Carrossel", "Carousel", "Reels", "Stories", "Cardápio"].map(formatClass)).toEqual([
      "feed",
      "feed",
      "feed",
      "feed",
      "story",
      "other",
    ]);
    expect([postsToInstagram(["TikTok", "instagram"]), postsToInstagram(["TikTok"]), postsToInstagram(undefined)]).toEqual([true, false, false]);
  });

  it.each([
    ["no catalogue", [], ["Instagram", "TikTok", "Facebook", "LinkedIn", "Pinterest"]],
    [
      "a visible Plataformas category gives its visible services",
      [{ name: "Plataformas", services: [{ name: "Instagram" }, { name: "Kwai", hidden: true }, { name: "YouTube" }] }],
      ["Instagram", "YouTube"],
    ],
    ["a hidden Plataformas category is ignored", [{ name: "Plataformas", hidden: true, services: [{ name: "X" }] }], ["Instagram", "TikTok", "Facebook", "LinkedIn", "Pinterest"]],
  ])("platforms offered: %s", (_case, categories, platforms) => {
    expect(platformsOffered(categories)).toEqual(platforms);
  });
});
