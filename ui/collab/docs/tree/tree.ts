// The page tree as pure functions over the flat list the server gives: forest, search, subtree
// delete and moves. The list may be inconsistent (a missing parent, even a cycle in `parentId`),
// so every walk here is bounded.

export interface TreePage {
  id: string;
  parentId: string | null;
  title: string;
  sortOrder: number;
  createdAt: string;
}

export interface TreeNode<P extends TreePage = TreePage> {
  page: P;
  depth: number;
  children: TreeNode<P>[];
}

/** Sibling order: `sortOrder`, then `createdAt` ascending (string comparison). */
export function compareSiblings(a: TreePage, b: TreePage): number {
  if (a.sortOrder !== b.sortOrder) return a.sortOrder - b.sortOrder;
  return a.createdAt < b.createdAt ? -1 : a.createdAt > b.createdAt ? 1 : 0;
}

/**
 * The flat list as a forest: a page goes under its parent when that page exists, else it is a root.
 * Pages caught in a `parentId` cycle (unreachable from any root) become roots, so none is lost.
 */
export function buildForest<P extends TreePage>(pages: readonly P[]): TreeNode<P>[] {
  const ids = new Set(pages.map((p) => p.id));
  const byParent = new Map<string | null, P[]>();
  for (const page of pages) {
    const parent = page.parentId !== null && ids.has(page.parentId) && page.parentId !== page.id ? page.parentId : null;
    const list = byParent.get(parent) ?? [];
    list.push(page);
    byParent.set(parent, list);
  }
  const placed = new Set<string>();
  const grow = (parent: string | null, depth: number): TreeNode<P>[] =>
    [...(byParent.get(parent) ?? [])].sort(compareSiblings).flatMap((page) => {
      if (placed.has(page.id)) return [];
      placed.add(page.id);
      return [{ page, depth, children: grow(page.id, depth + 1) }];
    });
  const forest = grow(null, 0);
  // Whatever a cycle kept out of reach is shown at the root rather than hidden.
  for (const page of [...pages].sort(compareSiblings)) {
    if (!placed.has(page.id)) {
      placed.add(page.id);
      forest.push({ page, depth: 0, children: grow(page.id, 1) });
    }
  }
  return forest;
}

/** The page and all its descendants, by id. */
export function subtreeIds(pages: readonly TreePage[], rootId: string): Set<string> {
  const out = new Set<string>([rootId]);
  let grew = true;
  while (grew) {
    grew = false;
    for (const page of pages) {
      if (page.parentId !== null && out.has(page.parentId) && !out.has(page.id)) {
        out.add(page.id);
        grew = true;
      }
    }
  }
  return out;
}

/** The list without the page and its descendants (what a delete leaves). */
export function withoutSubtree<P extends TreePage>(pages: readonly P[], rootId: string): P[] {
  const gone = subtreeIds(pages, rootId);
  return pages.filter((p) => !gone.has(p.id));
}

/** Whether the page has at least one child in the list. */
export function hasChildren(pages: readonly TreePage[], id: string): boolean {
  return pages.some((p) => p.parentId === id && p.id !== id);
}

/** Ids of the page's ancestors, nearest first; bounded by the list's length plus one. */
export function ancestorIds(pages: readonly TreePage[], id: string): string[] {
  const byId = new Map(pages.map((p) => [p.id, p]));
  const out: string[] = [];
  let current = byId.get(id)?.parentId ?? null;
  for (let step = 0; current !== null && step <= pages.length; step++) {
    const parent = byId.get(current);
    if (!parent || out.includes(parent.id) || parent.id === id) break;
    out.push(parent.id);
    current = parent.parentId;
  }
  return out;
}

/**
 * Ids shown for a search: pages whose lower-case title holds the lower-case text, with all their
 * ancestors. Undefined for an empty search (everything shown).
 */
export function searchMatches(pages: readonly TreePage[], query: string): Set<string> | undefined {
  const needle = query.trim().toLowerCase();
  if (!needle) return undefined;
  const out = new Set<string>();
  for (const page of pages) {
    if (page.title.toLowerCase().includes(needle)) {
      out.add(page.id);
      for (const ancestor of ancestorIds(pages, page.id)) out.add(ancestor);
    }
  }
  return out;
}

/** The forest reduced to the given ids (a node is kept when its id is in the set). */
export function pruneForest<P extends TreePage>(forest: TreeNode<P>[], keep: Set<string>): TreeNode<P>[] {
  return forest.filter((node) => keep.has(node.page.id)).map((node) => ({ ...node, children: pruneForest(node.children, keep) }));
}

/** A sort order placing a new page after all its future siblings. */
export function nextSortOrder(pages: readonly TreePage[], parentId: string | null): number {
  const siblings = pages.filter((p) => p.parentId === parentId);
  return siblings.length === 0 ? 0 : Math.max(...siblings.map((p) => p.sortOrder)) + 1;
}

export interface MoveTarget {
  /** New parent; null for the root. */
  parentId: string | null;
  /** The sibling to go before; null for the end. */
  beforeId: string | null;
}

/**
 * Where a moved page ends up: its new parent and a sort order between its new neighbours.
 * Null when the move is impossible: onto itself or under one of its own descendants.
 */
export function planMove(pages: readonly TreePage[], id: string, target: MoveTarget): { parentId: string | null; sortOrder: number } | null {
  if (!pages.some((p) => p.id === id)) return null;
  if (target.parentId !== null && subtreeIds(pages, id).has(target.parentId)) return null;
  if (target.beforeId === id) return null;
  const siblings = pages.filter((p) => p.parentId === target.parentId && p.id !== id).sort(compareSiblings);
  const index = target.beforeId === null ? siblings.length : siblings.findIndex((p) => p.id === target.beforeId);
  if (index < 0) return null;
  const before = siblings[index - 1];
  const after = siblings[index];
  let sortOrder: number;
  if (!before && !after) sortOrder = 0;
  else if (!before) sortOrder = after!.sortOrder - 1;
  else if (!after) sortOrder = before.sortOrder + 1;
  else sortOrder = (before.sortOrder + after.sortOrder) / 2;
  return { parentId: target.parentId, sortOrder };
}
