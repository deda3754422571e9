import { describe, expect, it } from "vitest";
import { contentClass } from "./contentClass";

describe("content area margins per route", () => {
  it.each([
    ["/board", "p-4 md:p-6"],
    ["/docs", "p-0"],
    ["/docs/abc", "p-0"],
    ["/docsx", "p-4 md:p-6"],
    ["/chat", "p-0 md:p-6"],
    ["/meetings", "bg-black p-2 md:p-4"],
    ["/meetings/7/room", "bg-black p-2 md:p-4"],
  ])("%s gets %s", (path, expected) => {
    expect(contentClass(path)).toBe(expected);
  });
});
