// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from "vitest";
import { canSendReview, REVIEW_SNOOZE_MS, reviewSnoozed, snoozeReview, starHint } from "./reviewModel";

describe("review snooze", () => {
  beforeEach(() => localStorage.clear());

  it("holds for three days per workspace, then lets the prompt back", () => {
    const now = 1_700_000_000_000;
    snoozeReview("ws-a", now);
    expect(localStorage.getItem("kestrel_review_snooze_ws-a")).toBe(String(now + 259_200_000));
    expect(reviewSnoozed("ws-a", now + REVIEW_SNOOZE_MS - 1)).toBe(true);
    expect(reviewSnoozed("ws-a", now + REVIEW_SNOOZE_MS)).toBe(false);
    expect(reviewSnoozed("ws-b", now)).toBe(false);
  });

  it("reads garbage under the key as no snooze", () => {
    localStorage.setItem("kestrel_review_snooze_ws-a", "amanhã");
    expect(reviewSnoozed("ws-a", 0)).toBe(false);
  });
});

describe("review form", () => {
  it.each<[number, string]>([
    [0, "Toque nas estrelas"],
    [1, "Que pena — o que podemos melhorar?"],
    [2, "Que pena — o que podemos melhorar?"],
    [3, "Obrigado! Como podemos melhorar?"],
    [4, "Que ótimo! O que mais te ajudou?"],
    [5, "Que ótimo! O que mais te ajudou?"],
  ])("%d stars read %s", (stars, hint) => {
    expect(starHint(stars)).toBe(hint);
  });

  it.each<[number, string, boolean]>([
    [0, "muito bom", false],
    [1, "  ok  ", false],
    [1, " bom ", true],
    [5, "", false],
  ])("%d stars with %j can be sent: %s", (stars, comment, allowed) => {
    expect(canSendReview(stars, comment)).toBe(allowed);
  });
});
