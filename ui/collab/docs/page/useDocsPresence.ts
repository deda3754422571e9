import type { RefObject } from "react";

/**
 * Presence on the open page: joins "doc:{pageId}" (or "docs-idle" with no page) and sends the
 * pointer over `area`. The realtime connection is not part of this build yet, so nothing is sent;
 * the page view already calls this at the one place where presence belongs.
 */
export function useDocsPresence(_workspaceId: string, _pageId: string | undefined, _area: RefObject<HTMLElement | null>): void {}
