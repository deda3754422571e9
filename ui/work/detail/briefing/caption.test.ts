import { expect, it } from "vitest";
import { CAPTION_MAX, captionToSave, limitCaption } from "./caption";

it.each([
  ["a short caption is kept", "Bom dia!", "Bom dia!"],
  ["exactly the limit is kept", "a".repeat(CAPTION_MAX), "a".repeat(CAPTION_MAX)],
  ["one over the limit is cut", "a".repeat(CAPTION_MAX + 1), "a".repeat(CAPTION_MAX)],
  ["an emoji across the limit is dropped whole", "a".repeat(CAPTION_MAX - 1) + "😀", "a".repeat(CAPTION_MAX - 1)],
])("limitCaption: %s", (_case, text, expected) => {
  expect(limitCaption(text)).toBe(expected);
});

it("leaving the field saves only a changed caption, already limited", () => {
  expect(captionToSave("Oi", "Oi")).toBeUndefined();
  expect(captionToSave(undefined, "")).toBeUndefined();
  expect(captionToSave("Oi", "")).toBe("");
  expect(captionToSave("", "x".repeat(CAPTION_MAX + 50))).toHaveLength(CAPTION_MAX);
});
