import { describe, expect, it } from "vitest";
import { designerMeta, saveEvents } from "./rules.ts";

describe("designerMeta", () => {
  const stored = { caption: "oi", clients: ["Padaria Sol"], revisions: [{ id: "r1", doc: [], resolved: false }], postAt: "2026-01-20T12:00:00.000Z" };

  it.each([
    ["moves the card and changes its art", { ...stored, boardColumnKey: "cstm_a", images: ["data:x"], reelVideoUrl: "https://v.test/r.mp4" }, true],
    ["sends the web UI's defaults for keys never stored", { ...stored, pinned: false, checklist: null, references: [], briefing: "" }, true],
    ["marks a change request resolved", { ...stored, revisions: [{ id: "r1", doc: [], resolved: true }] }, true],
    ["restores a card from the trash", { ...stored, deletedAt: null, archived: false }, true],
    ["moves a card whose type was never stored (the page reads it as SOCIAL)", { ...stored, type: "SOCIAL", boardColumnKey: "cstm_a" }, true],
    ["changes the type", { ...stored, type: "VIDEO" }, false],
    ["rewrites the caption", { ...stored, caption: "outra" }, false],
    ["changes the client", { ...stored, clients: ["Marca Solar"] }, false],
    ["rewrites a change request", { ...stored, revisions: [{ id: "r1", doc: [{ id: "b", type: "text", text: "x" }], resolved: false }] }, false],
    ["adds a change request", { ...stored, revisions: [...stored.revisions, { id: "r2", doc: [], resolved: false }] }, false],
  ])("a designer who %s: allowed %s", (_case, sent, allowed) => {
    expect("meta" in designerMeta(stored, sent)).toBe(allowed);
  });

  it("a change request's pictures are the same by placeholder or by the full address an answer gave; other pictures are a change", () => {
    const withArt = { ...stored, revisions: [{ id: "r1", doc: [], resolved: false, images: ["/img/task/t1/r0-0"] }] };
    const resolve = (images: string[]) => designerMeta(withArt, { ...withArt, revisions: [{ ...withArt.revisions[0], images, resolved: true }] });
    expect("meta" in resolve(["http://api.test/img/task/t1/r0-0?i=0123456789abcdef"])).toBe(true);
    expect("meta" in resolve(["/img/task/t1/0"])).toBe(false);
  });

  it("drops the post instant a designer's browser computed in its own time zone", () => {
    const checked = designerMeta(stored, { ...stored, postAt: "2026-01-20T15:00:00.000Z" });
    expect(checked).toEqual({ meta: { revisions: stored.revisions } });
  });
});

describe("saveEvents", () => {
  const members = new Map([
    ["ana", "OWNER"],
    ["bia", "DESIGNER"],
    ["caio", "MEMBER"],
  ]);
  const facts = { workspaceId: "ws", taskId: "t", title: "Post", actorId: "ana", members };

  it("a new task tells its assignees but not its creator; a stage move without change tells nobody", () => {
    const created = saveEvents({ ...facts, before: undefined, after: { status: "REQUESTED", meta: { assignees: ["ana", "bia", "zé"] } } });
    expect(created.map((e) => [e.type, e.recipientIds])).toEqual([["task.assigned", ["bia"]]]);
    const same = { status: "IN_CREATION", meta: { assignees: ["bia"] } };
    expect(saveEvents({ ...facts, before: same, after: same })).toEqual([]);
  });
});
