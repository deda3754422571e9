// Who is looking at which page, for the tree's badges.

export interface Viewer {
  userId: string;
  name: string | undefined;
}

/**
 * Viewers per page from the presence viewers map (user → viewed id), the online list for names, and
 * the current user, who counts on the open page even before the server echoes it back.
 */
export function pageViewers(
  viewers: Readonly<Record<string, string>>,
  online: readonly { userId: string; name: string }[],
  me: { id: string; name?: string } | undefined,
  openPageId: string | undefined,
): Map<string, Viewer[]> {
  const names = new Map(online.map((entry) => [entry.userId, entry.name]));
  const out = new Map<string, Viewer[]>();
  const add = (pageId: string, userId: string, name: string | undefined) => {
    const list = out.get(pageId) ?? [];
    if (!list.some((v) => v.userId === userId)) list.push({ userId, name });
    out.set(pageId, list);
  };
  for (const [userId, pageId] of Object.entries(viewers)) if (pageId) add(pageId, userId, names.get(userId));
  if (me && openPageId) add(openPageId, me.id, names.get(me.id) ?? me.name);
  return out;
}
