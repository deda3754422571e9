import { describe, expect, it } from "vitest";
import { canSendRequest, changeRequestFields, newPin, pinId, pinPosition, relativePoint } from "./pins";

describe("pin coordinates", () => {
  it.each([
    // click, picture box, relative point
    [[150, 250], { left: 100, top: 200, width: 200, height: 100 }, { x: 0.25, y: 0.5 }],
    [[100, 200], { left: 100, top: 200, width: 200, height: 100 }, { x: 0, y: 0 }],
    [[300, 300], { left: 100, top: 200, width: 200, height: 100 }, { x: 1, y: 1 }],
    [[50, 400], { left: 100, top: 200, width: 200, height: 100 }, { x: 0, y: 1 }],
    [[10, 10], { left: 0, top: 0, width: 0, height: 0 }, { x: 0, y: 0 }],
  ])("a click at %j on %j is %j of the picture", ([cx, cy], box, point) => {
    expect(relativePoint(cx!, cy!, box)).toEqual(point);
  });

  it("a pin placed on a picture lands on the same spot of it when the picture is shown at another size", () => {
    const point = relativePoint(130, 90, { left: 10, top: 30, width: 400, height: 300 });
    const { left, top } = pinPosition(point);
    for (const [width, height] of [
      [400, 300],
      [120, 90],
      [1600, 1200],
    ]) {
      const shownX = (parseFloat(left) / 100) * width!;
      const shownY = (parseFloat(top) / 100) * height!;
      expect(shownX / width!).toBeCloseTo(120 / 400);
      expect(shownY / height!).toBeCloseTo(60 / 300);
    }
  });

  it.each([
    [1, 0, 0.5, 0.25, "pin_1_0_500_250"],
    [3, 1, 0.12345, 0.9999, "pin_3_1_123_1000"],
    [2, 4, 0, 1, "pin_2_4_0_1000"],
  ])("pin %i on picture %i at (%f, %f) is %s", (n, img, x, y, id) => {
    expect(pinId(n, img, x, y)).toBe(id);
  });

  it("numbers a new pin after those placed and signs it by role", () => {
    const first = newPin([], 1, { x: 0.5, y: 0.5 }, "cor", "OWNER");
    expect(first).toEqual({ id: "pin_1_1_500_500", img: 1, x: 0.5, y: 0.5, author: "Dono", text: "cor" });
    expect(newPin([first], 0, { x: 0.1, y: 0.2 }, "x", "PLANNER")).toMatchObject({ id: "pin_2_0_100_200", author: "Planner" });
  });
});

describe("sending a change request", () => {
  const ids = () => {
    let n = 0;
    return () => `id${++n}`;
  };
  const now = new Date("2026-03-01T12:00:00.000Z");
  const older = { id: "old", authorName: "Dono", createdAt: "2026-02-01T00:00:00.000Z", doc: [], resolved: true };

  it("with one pin and no text: an empty document, the art copied, the carousel emptied, the task in revision", () => {
    const pin = newPin([], 0, { x: 0.5, y: 0.5 }, "aqui", "OWNER");
    const fields = changeRequestFields({ revisions: [older] }, { role: "OWNER", text: "  ", art: ["a", "b"], pins: [pin], now, newId: ids() });
    expect(fields).toEqual({
      revisions: [older, { id: "id1", authorName: "Dono", createdAt: now.toISOString(), doc: [], resolved: false, images: ["a", "b"], pins: [pin] }],
      images: [],
      status: "IN_REVISION",
    });
    expect("boardColumnKey" in fields).toBe(false);
  });

  it("with a general comment: one text block, signed Planner for a planner", () => {
    const fields = changeRequestFields({ revisions: [] }, { role: "PLANNER", text: " Trocar a fonte ", art: [], pins: [], now, newId: ids() });
    expect(fields.revisions[0]).toMatchObject({ id: "id1", authorName: "Planner", doc: [{ id: "id2", type: "text", text: "Trocar a fonte" }], images: [] });
  });

  it.each([
    ["", 0, false],
    ["   ", 0, false],
    ["x", 0, true],
    ["", 1, true],
  ])("text %j and %i pins: can send %s", (text, pins, can) => {
    const list = Array.from({ length: pins }, (_, i) => newPin([], i, { x: 0, y: 0 }, "p", "OWNER"));
    expect(canSendRequest(text, list)).toBe(can);
  });
});
