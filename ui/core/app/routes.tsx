import type { RouteObject } from "react-router-dom";
import { BUSINESS_OUTSIDE_ROUTES, BUSINESS_ROUTES } from "../../business/routes";
import { COLLAB_OUTSIDE_ROUTES, COLLAB_ROUTES } from "../../collab/routes";
import { WORK_ROUTES } from "../../work/routes";
import { lazyRoute } from "./lazyRoute";

// One code module per page, loaded with its subsystem's texts when its route is
// first opened. Each subsystem keeps its own list; pages whose feature is not
// built yet load a module that says so.
const page = (load: Parameters<typeof lazyRoute>[1]) => lazyRoute("core", load);

/** Pages outside the shell: no session needed, no navigation around them. */
export const OUTSIDE_SHELL_ROUTES: RouteObject[] = [
  { path: "/login", ...page(() => import("../pages/login/LoginPage")) },
  { path: "/select-workspace", ...page(() => import("../workspace/chooser/SelectWorkspacePage")) },
  { path: "/oauth/onboarding", ...page(() => import("../workspace/onboarding/OnboardingPage")) },
  ...BUSINESS_OUTSIDE_ROUTES,
  ...COLLAB_OUTSIDE_ROUTES,
];

/** Pages inside the protected layout. */
export const SHELL_ROUTES: RouteObject[] = [
  { path: "/inbox", ...page(() => import("../inbox/InboxPage")) },
  { path: "/team", ...page(() => import("../workspace/pages/TeamPage")) },
  { path: "/settings", ...page(() => import("../workspace/pages/WorkspaceSettingsPage")) },
  ...WORK_ROUTES,
  ...COLLAB_ROUTES,
  ...BUSINESS_ROUTES,
];
