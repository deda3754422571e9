import { describe, expect, it } from "vitest";
import { parseClientReview, reviewUpload, uploadPicture } from "./review";

const CLIENT = "__TALVORA_CLIENT_REVIEW__:";
const PLANNING = "__TALVORA_PLANNING_REVIEW__:";
const body = (marker: string, value: unknown) => marker + JSON.stringify(value);
const review = { kind: "planning-review", text: "Trocar a foto", uploadName: "ref.png", uploadAt: "2026-05-02T10:00:00.000Z" };

describe("parseClientReview", () => {
  it.each([
    ["client marker", body(CLIENT, review), { text: "Trocar a foto", uploadName: "ref.png", uploadAt: "2026-05-02T10:00:00.000Z" }],
    ["planning marker, no upload", body(PLANNING, { kind: "planning-review", text: "Ok?" }), { text: "Ok?" }],
    ["another kind is plain text", body(CLIENT, { ...review, kind: "approval" }), null],
    ["empty text is plain text", body(CLIENT, { ...review, text: "  " }), null],
    ["broken JSON is plain text", `${CLIENT}{"kind":`, null],
    ["a JSON list is plain text", body(CLIENT, [review]), null],
    ["the marker must begin the body", `oi ${body(CLIENT, review)}`, null],
    ["a plain comment", "Oi, tudo certo?", null],
  ])("%s", (_case, text, expected) => {
    expect(parseClientReview(text)).toEqual(expected);
  });
});

describe("the review's upload", () => {
  const uploads = [
    { name: "ref.png", dataUrl: "data:image/png;base64,AAA", at: "2026-05-01T09:00:00.000Z" },
    { name: "outra.png", dataUrl: "data:image/png;base64,BBB", at: "2026-05-02T10:00:00.000Z" },
  ];

  it("is found by its time first, then by its name", () => {
    expect(reviewUpload({ text: "x", uploadAt: "2026-05-02T10:00:00.000Z", uploadName: "ref.png" }, uploads)?.name).toBe("outra.png");
    expect(reviewUpload({ text: "x", uploadAt: "2026-01-01T00:00:00.000Z", uploadName: "ref.png" }, uploads)?.name).toBe("ref.png");
    expect(reviewUpload({ text: "x" }, uploads)).toBeUndefined();
    expect(reviewUpload({ text: "x", uploadName: "ref.png" }, undefined)).toBeUndefined();
  });

  it.each([
    ["data:image/png;base64,AAA", true],
    ["data:image/svg+xml,%3Csvg%3E", true],
    ["DATA:IMAGE/JPEG;base64,AAA", true],
    ["data:text/html;base64,PHNjcmlwdD4=", false],
    ["javascript:alert(1)", false],
    ["https://example.com/a.png", false],
    ["/img/upload.png", false],
    ["", false],
  ])("picture of %s shown: %s", (dataUrl, shown) => {
    expect(uploadPicture({ name: "f", dataUrl, at: "" }) !== undefined).toBe(shown);
  });
});
