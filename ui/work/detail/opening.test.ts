import { describe, expect, it } from "vitest";
import type { RoleView } from "../../core/workspace/types";
import { boardTask } from "../tasks/testing";
import type { Revision } from "../tasks";
import type { DetailTab } from "./context";
import { needsArt, openingTab, tabsFor, withArt, workingCopy, type InitialTab } from "./opening";

const revision: Revision = { id: "r1", authorName: "Dono", createdAt: "2026-12-01T00:00:00.000Z", doc: [], resolved: false };

describe("the tab a card opens on", () => {
  it.each<[RoleView, InitialTab | undefined, boolean, DetailTab]>([
    ["OWNER", undefined, false, "details"],
    ["OWNER", "revisions", false, "briefing"],
    ["PLANNER", "history", true, "history"],
    ["DESIGNER", undefined, false, "briefing"],
    ["DESIGNER", "details", false, "briefing"],
    ["DESIGNER", "files", false, "files"],
    ["DESIGNER", "files", true, "briefing"],
    ["DESIGNER", "history", true, "briefing"],
  ])("%s asking for %s (change requests: %s) lands on %s", (role, initial, withRevisions, tab) => {
    expect(openingTab(initial, role, { revisions: withRevisions ? [revision] : [] })).toBe(tab);
  });

  it("a designer has every tab but Detalhes", () => {
    expect(tabsFor("DESIGNER")).toEqual(["briefing", "brandkit", "files", "history"]);
    expect(tabsFor("PLANNER")[0]).toBe("details");
  });
});

describe("the working copy and its art", () => {
  it("keeps every client and the due instant, so a save drops nothing nobody touched", () => {
    const task = boardTask({ clients: ["—", "Padaria", "Café"], dueAt: "2026-12-20T15:00:00.000Z" });
    expect(workingCopy(task)).toMatchObject({ clients: ["—", "Padaria", "Café"], dueAt: "2026-12-20T15:00:00.000Z" });
  });

  it.each([
    ["an older card's single picture becomes its art", { imageUrl: "https://x/a.png" }, ["https://x/a.png"]],
    ["not when stored art exists (shown as a cover)", { imageUrl: "https://x/a.png", coverUrl: "/img/task/t1/f0" }, undefined],
    ["not when the card has pictures", { imageUrl: "https://x/a.png", images: ["data:image/png;base64,AA"] }, ["data:image/png;base64,AA"]],
  ])("%s", (_name, over, images) => {
    expect(workingCopy(boardTask(over)).images).toEqual(images);
  });

  it.each([
    [{ images: undefined, storyImages: [] }, true],
    [{ images: [], storyImages: [] }, true],
    [{ images: ["a"], storyImages: undefined }, true],
    [{ images: ["a"], storyImages: [] }, false],
  ])("%j asks for the art: %s", (art, asks) => {
    expect(needsArt(art)).toBe(asks);
  });

  it("the art answer replaces the feed only when it has pictures, the stories always, and keeps the reviews", () => {
    const task = boardTask({ images: ["kept"], storyImages: ["old"] });
    const empty = withArt(task, { images: [], storyImages: ["s1"], reelVideoUrl: null });
    expect(empty.task.images).toEqual(["kept"]);
    expect(empty.task.storyImages).toEqual(["s1"]);
    const full = withArt(task, { images: ["a", "b"], storyImages: [], reelVideoUrl: null, slideReviews: [{ status: "change", comment: "Troque" }] });
    expect(full.task.images).toEqual(["a", "b"]);
    expect(full.slideReviews).toEqual([{ status: "change", comment: "Troque" }]);
  });
});
