import { describe, expect, it } from "vitest";
import { deliveryParts, downloadExtension, downloadName, feedArtHeading, moveItem, offersAddTile } from "./rules";
import { stepZoom } from "./viewers";

describe("the add tile", () => {
  it.each([
    [0, 0, true],
    [9, 0, true],
    [10, 0, false],
    [8, 1, true],
    [8, 2, false],
    [11, 0, false],
    [0, 10, false],
  ])("%i pictures and %i being read: offered %s", (pictures, pending, offered) => {
    expect(offersAddTile(pictures, pending)).toBe(offered);
  });
});

describe("moveItem", () => {
  it.each([
    [0, 1, ["b", "a", "c"]],
    [2, 0, ["c", "a", "b"]],
    [0, -1, ["a", "b", "c"]],
    [2, 3, ["a", "b", "c"]],
    [5, 0, ["a", "b", "c"]],
  ])("moves %i to %i", (from, to, expected) => {
    expect(moveItem(["a", "b", "c"], from, to)).toEqual(expected);
  });
});

describe("download names", () => {
  it.each([
    ["Post de Natal / Loja", 1, "png", "Post-de-Natal-Loja-1.png"],
    ["--Promoção: verão!!--", 2, "jpg", "Promoção-verão-2.jpg"],
    ["???", 3, "png", "imagem-3.png"],
    ["a".repeat(50), 1, "png", `${"a".repeat(40)}-1.png`],
    ["keep_under-score", 4, "webp", "keep_under-score-4.webp"],
  ])("%s, picture %i", (title, n, ext, expected) => {
    expect(downloadName(title, n, ext)).toBe(expected);
  });

  it.each([
    ["data:image/jpeg;base64,AAA", "image/jpeg", "png"],
    ["https://api.test/img/task/t/0?i=x", "image/jpeg", "jpg"],
    ["https://api.test/img/task/t/0?i=x", "image/webp", "webp"],
    ["https://cdn.test/a", "image/svg+xml; charset=utf-8", "svg"],
    ["https://cdn.test/a", undefined, "png"],
  ])("%s as %s is saved as .%s", (address, mime, ext) => {
    expect(downloadExtension(address, mime)).toBe(ext);
  });
});

describe("what the delivery panel shows", () => {
  it.each([
    ["", 0, { titled: false, hint: "pages" }, { feed: true, reel: false, story: false }],
    ["Carrossel", 0, { titled: false, hint: "pages" }, { feed: true, reel: false, story: false }],
    ["Feed, Carrossel", 0, { titled: true, hint: "pages" }, { feed: true, reel: false, story: false }],
    ["Reels", 0, { titled: true, hint: "reel" }, { feed: true, reel: true, story: false }],
    ["Feed, Story", 0, { titled: true, hint: "story" }, { feed: true, reel: false, story: true }],
    ["Story", 0, { titled: false, hint: "story" }, { feed: false, reel: false, story: true }],
    ["Story", 2, { titled: false, hint: "story" }, { feed: true, reel: false, story: true }],
  ])("formats %j with %i feed pictures", (format, count, heading, parts) => {
    expect(feedArtHeading(format)).toMatchObject(heading);
    expect(deliveryParts(format, count)).toEqual(parts);
  });
});

describe("the carousel viewer's zoom", () => {
  it.each([
    [1, 1, 1.25],
    [1, -1, 0.75],
    [0.75, -1, 0.6],
    [0.6, -1, 0.6],
    [2.75, 1, 3],
    [3, 1, 3],
  ])("from %f, a step %i gives %f", (zoom, direction, expected) => {
    expect(stepZoom(zoom, direction as 1 | -1)).toBe(expected);
  });
});
