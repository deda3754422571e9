import { describe, expect, it } from "vitest";
import { pageViewers } from "./viewers";

describe("page viewers for the tree", () => {
  it("groups viewers by page with their online names, adds me to the open page once, and leaves unknown names empty", () => {
    const viewers = { u1: "p1", u2: "p1", me: "p2", ghost: "p3" };
    const online = [
      { userId: "u1", name: "Ana" },
      { userId: "u2", name: "Bruno" },
      { userId: "me", name: "Eu" },
    ];
    const map = pageViewers(viewers, online, { id: "me" }, "p2");
    expect(map.get("p1")).toEqual([
      { userId: "u1", name: "Ana" },
      { userId: "u2", name: "Bruno" },
    ]);
    expect(map.get("p2")).toEqual([{ userId: "me", name: "Eu" }]);
    expect(map.get("p3")).toEqual([{ userId: "ghost", name: undefined }]);
    // Before the server knows where I am, the open page still counts me.
    expect(pageViewers({}, [], { id: "me", name: "Eu" }, "p9").get("p9")).toEqual([{ userId: "me", name: "Eu" }]);
  });
});
