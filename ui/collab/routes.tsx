import type { RouteObject } from "react-router-dom";
import { lazyRoute } from "../core/app/lazyRoute";

const page = (load: Parameters<typeof lazyRoute>[1]) => lazyRoute("collab", load);

/** The collaboration pages inside the shell (docs, chat, meetings, feed). */
export const COLLAB_ROUTES: RouteObject[] = [
  { path: "/chat", ...page(() => import("../core/pages/later/ChatPage")) },
  { path: "/meetings", ...page(() => import("../core/pages/later/MeetingsPage")) },
  { path: "/meetings/:id/room", ...page(() => import("../core/pages/later/MeetingRoomPage")) },
  { path: "/meetings/:id", ...page(() => import("../core/pages/later/MeetingDetailPage")) },
  { path: "/feed", ...page(() => import("./feed/FeedPage")) },
  { path: "/docs", ...page(() => import("./docs/DocsPage")) },
];

/** Collaboration pages reached without a session (guest meeting room, camera link). */
export const COLLAB_OUTSIDE_ROUTES: RouteObject[] = [
  { path: "/sala/:id", ...page(() => import("../core/pages/later/GuestRoomPage")) },
  { path: "/cam/:id", ...page(() => import("../core/pages/later/CameraLinkPage")) },
];
