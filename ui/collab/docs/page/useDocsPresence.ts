import { useEffect, type RefObject } from "react";
import { usePointerBroadcast, type LivePresence } from "../../../core/realtime";

/** The presence surface of Docs: the open page's, or "docs-idle" with none open. */
export function docsSurface(pageId: string | undefined): string {
  return pageId ? `doc:${pageId}` : "docs-idle";
}

/** On an open page: says which page is being viewed and sends the pointer over `area` in page coordinates. */
export function useDocsPresence(presence: LivePresence, pageId: string, area: RefObject<HTMLElement | null>): void {
  usePointerBroadcast(area, presence.emitCursor);
  const { emitViewing } = presence;
  useEffect(() => {
    emitViewing(pageId);
    return () => emitViewing(undefined);
  }, [emitViewing, pageId]);
}
