import { describe, expect, it } from "vitest";
import { buildForest, planMove, searchMatches, pruneForest, withoutSubtree, type TreePage, type TreeNode } from "./tree";

function page(id: string, parentId: string | null, sortOrder = 0, createdAt = "2026-01-01T00:00:00Z", title = id): TreePage {
  return { id, parentId, title, sortOrder, createdAt };
}

function shape(forest: TreeNode[]): unknown[] {
  return forest.map((n) => (n.children.length ? { [n.page.id]: shape(n.children) } : n.page.id));
}

describe("page forest", () => {
  it("orders siblings by sortOrder then createdAt, and puts a page with a missing parent at the root", () => {
    const pages = [
      page("b", null, 1),
      page("a2", null, 0, "2026-01-02"),
      page("a1", null, 0, "2026-01-01"),
      page("c", "b", 0),
      page("orphan", "gone", 5),
    ];
    expect(shape(buildForest(pages))).toEqual(["a1", "a2", { b: ["c"] }, "orphan"]);
    expect(buildForest(pages)[2]!.children[0]!.depth).toBe(1);
  });

  it("shows pages caught in a parentId cycle instead of hiding or hanging", () => {
    const forest = buildForest([page("x", "y"), page("y", "x"), page("self", "self")]);
    const ids = JSON.stringify(shape(forest));
    for (const id of ["x", "y", "self"]) expect(ids).toContain(id);
  });
});

describe("subtree delete", () => {
  it("deleting a page with two levels of children removes all three and leaves the rest", () => {
    const pages = [page("root", null), page("child", "root"), page("grandchild", "child"), page("other", null)];
    expect(withoutSubtree(pages, "root").map((p) => p.id)).toEqual(["other"]);
    expect(withoutSubtree(pages, "child").map((p) => p.id)).toEqual(["root", "other"]);
  });
});

describe("search", () => {
  it("a search matching only a grandchild keeps the root and the child above it", () => {
    const pages = [page("r", null, 0, "", "Manual"), page("c", "r", 0, "", "Processos"), page("g", "c", 0, "", "Onboarding de Clientes"), page("x", null, 1, "", "Outro")];
    const keep = searchMatches(pages, "  CLIENTES ")!;
    expect([...keep].sort()).toEqual(["c", "g", "r"]);
    expect(shape(pruneForest(buildForest(pages), keep))).toEqual([{ r: [{ c: ["g"] }] }]);
    expect(searchMatches(pages, "   ")).toBeUndefined();
  });

  it("the walk up a parentId cycle stops", () => {
    const pages = [page("a", "b", 0, "", "alvo"), page("b", "a", 0, "", "b")];
    expect([...searchMatches(pages, "alvo")!].sort()).toEqual(["a", "b"]);
  });
});

describe("moving a page", () => {
  const pages = [page("a", null, 0), page("b", null, 1), page("c", null, 2), page("a1", "a", 0), page("a11", "a1", 0)];

  it.each([
    ["to the end of the root", "a1", { parentId: null, beforeId: null }, { parentId: null, sortOrder: 3 }],
    ["between two siblings", "a1", { parentId: null, beforeId: "c" }, { parentId: null, sortOrder: 1.5 }],
    ["before the first sibling", "c", { parentId: null, beforeId: "a" }, { parentId: null, sortOrder: -1 }],
    ["into an empty parent", "c", { parentId: "b", beforeId: null }, { parentId: "b", sortOrder: 0 }],
  ] as const)("%s", (_name, id, target, expected) => {
    expect(planMove(pages, id, target)).toEqual(expected);
  });

  it.each([
    ["onto itself", "a", { parentId: "a", beforeId: null }],
    ["under its own grandchild", "a", { parentId: "a11", beforeId: null }],
    ["before a page that is not a sibling there", "b", { parentId: null, beforeId: "a11" }],
    ["a page that does not exist", "zz", { parentId: null, beforeId: null }],
  ] as const)("refuses a move %s", (_name, id, target) => {
    expect(planMove(pages, id, target)).toBeNull();
  });
});
