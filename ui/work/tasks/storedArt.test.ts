import { describe, expect, it } from "vitest";
import { storedArtOf, withStoredArt } from "./storedArt";
import { boardTask } from "./testing";
import type { Revision } from "./api";

const A = "data:image/png;base64,QQ==";
const B = "data:image/png;base64,Qg==";
const C = "data:image/png;base64,Qw==";
const art = (slot: string) => `https://api.test/img/task/t1/${slot}?i=0123456789abcdef`;
const revision = (images: string[]): Revision => ({ id: "r1", authorName: "Ana", createdAt: "2026-12-10T12:00:00.000Z", doc: [], resolved: false, images });

describe("stored art after a save", () => {
  const sent = { images: [A, "https://cdn.test/x.png", B], storyImages: [C], revisions: [revision([A])] };
  const answer = { images: [art("0"), "https://cdn.test/x.png", art("2")], storyImages: [art("s0")], revisions: [revision([art("r0-0")])] };

  it("names each sent picture by its stored address, keeping what changed since: added, removed and moved pictures", () => {
    // Since the save: B removed, a new picture put first, the cover moved to the end.
    const now = boardTask({ images: [C, "https://cdn.test/x.png", A], storyImages: [C], revisions: [revision([A])] });
    const adopted = withStoredArt(now, storedArtOf(sent, answer));
    expect(adopted.images).toEqual([C, "https://cdn.test/x.png", art("0")]);
    // Each list by its own answer: the same bytes are stored apart in the story and in the change request.
    expect(adopted.storyImages).toEqual([art("s0")]);
    expect(adopted.revisions[0]!.images).toEqual([art("r0-0")]);
  });

  it.each([
    ["the answer carries slot placeholders (they name no bytes)", { images: ["https://api.test/img/task/t1/0", "/img/task/t1/1"] }],
    ["the answer has no such list", {}],
    ["the answer still holds the data: picture", { images: [A] }],
  ])("takes nothing when %s, and gives the same task back", (_case, answered) => {
    const now = boardTask({ images: [A, B] });
    expect(withStoredArt(now, storedArtOf({ images: [A, B] }, answered))).toBe(now);
  });
});
