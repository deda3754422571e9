import { describe, expect, it } from "vitest";
import { contentLayout } from "./contentClass";

describe("content area per route", () => {
  it.each([
    ["/board", "page"],
    ["/settings", "page"],
    ["/docs", "docs"],
    ["/docs/abc", "docs"],
    ["/docsx", "page"],
    ["/chat", "chat"],
    ["/meetings", "meetings"],
    ["/meetings/7/room", "meetings"],
  ])("%s is framed as %s", (path, expected) => {
    expect(contentLayout(path)).toBe(expected);
  });
});
