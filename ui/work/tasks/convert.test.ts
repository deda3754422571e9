import { describe, expect, it } from "vitest";
import { postAtOf, toBoardTask, toTaskMeta } from "./convert";
import { record } from "./testing";

// São Paulo has no daylight saving time: local midnight is 03:00 UTC all year.
process.env.TZ = "America/Sao_Paulo";

describe("toBoardTask", () => {
  it("a record without meta is a SOCIAL, non-urgent task with empty lists, dated by its deadline or creation", () => {
    const withDue = toBoardTask(record({ dueAt: "2026-12-20T15:00:00.000Z" }));
    expect(withDue).toMatchObject({ type: "SOCIAL", urgent: false, clients: [], assignees: [], blockedBy: [], revisions: [] });
    expect(withDue.date).toBe("2026-12-20");
    expect(withDue.images).toBeUndefined();
    expect(withDue.coverUrl).toBeNull();
    expect(toBoardTask(record({ meta: null })).date).toBe("2026-12-01");
  });

  it.each([
    ["URGENT without meta.urgent", "URGENT", {}, true],
    ["URGENT with meta.urgent false", "URGENT", { urgent: false }, false],
    ["no urgency with meta.urgent true", null, { urgent: true }, true],
    ["NORMAL without meta.urgent", "NORMAL", {}, false],
  ])("urgency: %s", (_case, urgency, meta, urgent) => {
    expect(toBoardTask(record({ urgency, meta })).urgent).toBe(urgent);
  });

  it("meta.date wins over the deadline and becomes the post date", () => {
    const task = toBoardTask(record({ dueAt: "2026-12-20T15:00:00.000Z", meta: { date: "2026-12-24", postTime: "18:00" } }));
    expect([task.date, task.postDate, task.postTime]).toEqual(["2026-12-24", "2026-12-24", "18:00"]);
    expect(toBoardTask(record({ meta: { date: null } })).postDate).toBeUndefined();
  });

  it.each([
    ["only placeholders: art not loaded", ["/img/task/t1/0", "https://api.test/img/task/t1/1"], undefined],
    ["one placeholder carries ?i=", ["/img/task/t1/0", "/img/task/t1/1?i=abc"], ["/img/task/t1/0", "/img/task/t1/1?i=abc"]],
    ["one placeholder carries &i=", ["/img/task/t1/0?t=x&i=2"], ["/img/task/t1/0?t=x&i=2"]],
    ["a real address among placeholders", ["/img/task/t1/0", "https://cdn.test/a.png"], ["/img/task/t1/0", "https://cdn.test/a.png"]],
    ["an empty list stays a loaded empty list", [], []],
  ])("images: %s", (_case, images, expected) => {
    expect(toBoardTask(record({ meta: { images } })).images).toEqual(expected);
  });

  it("copies known meta keys as they are and leaves absent ones absent", () => {
    const task = toBoardTask(record({ meta: { caption: "Oi", boardColumnKey: "cstm_x", archived: true, reelVideoUrl: "" } }));
    expect(task).toMatchObject({ caption: "Oi", boardColumnKey: "cstm_x", archived: true, reelVideoUrl: null });
    expect("deletedAt" in task).toBe(false);
    expect("planning" in task).toBe(false);
  });
});

describe("toTaskMeta", () => {
  it("a task whose art was never loaded sends no images, so the stored art stays", () => {
    const meta = toTaskMeta(toBoardTask(record({ meta: { images: ["/img/task/t1/0", "/img/task/t1/1"] } })));
    expect("images" in meta).toBe(false);
    expect("storyImages" in meta).toBe(false);
  });

  it("writes every known key with its empty value, and the art when it was loaded", () => {
    const meta = toTaskMeta(toBoardTask(record({ meta: { images: ["data:image/png;base64,AA"], storyImages: [] } })));
    expect(meta).toEqual({
      type: "SOCIAL", urgent: false, date: null, postTime: "", postAt: null, igMediaId: null, clients: [], assignees: [],
      briefing: "", caption: "", format: "", socials: [], checklist: null, references: [], briefingImages: [], briefingDoc: [],
      pinned: false, archived: false, archivedAt: null, deletedAt: null, planning: false, planningStatus: null, mesRef: null,
      feedbackCliente: null, clientUploads: [], feedApprovedAt: null, blockedBy: [], revisions: [], boardColumnKey: null,
      reelVideoUrl: null, images: ["data:image/png;base64,AA"], storyImages: [],
    });
  });
});

describe("postAt", () => {
  it.each([
    ["a full time", "2026-12-24", "18:30", "2026-12-24T21:30:00.000Z"],
    ["9:30 has one digit before the colon: midnight", "2026-12-24", "9:30", "2026-12-24T03:00:00.000Z"],
    ["an empty time: midnight", "2026-12-24", "", "2026-12-24T03:00:00.000Z"],
    ["seconds after the minutes are ignored", "2026-12-24", "18:30:59", "2026-12-24T21:30:00.000Z"],
    ["no post date", undefined, "18:30", null],
    ["an invalid date", "2026-13-40", "10:00", null],
  ])("%s", (_case, date, time, expected) => {
    expect(postAtOf(date, time)).toBe(expected);
  });
});
