import { lazy, Suspense } from "react";
import { createBrowserRouter, Navigate, Outlet, RouterProvider } from "react-router-dom";
import { PageLoading } from "./PageLoading";
import { RequireSession } from "./RequireSession";
import { WorkspaceLayout } from "../workspace/layout/WorkspaceLayout";
import { DesktopFrame } from "../host/titlebar/DesktopFrame";
import { UpdateBanner } from "../host/update/UpdateBanner";

// One code module per page, loaded when its route is first opened.
const LoginPage = lazy(() => import("../pages/login/LoginPage"));
const SignedInHome = lazy(() => import("../pages/home/SignedInHome"));
const SelectWorkspacePage = lazy(() => import("../workspace/chooser/SelectWorkspacePage"));
const OnboardingPage = lazy(() => import("../workspace/onboarding/OnboardingPage"));
const WorkspaceSettingsPage = lazy(() => import("../workspace/pages/WorkspaceSettingsPage"));
const TeamPage = lazy(() => import("../workspace/pages/TeamPage"));

function OutsideShell() {
  return (
    <Suspense fallback={<PageLoading fullScreen />}>
      <Outlet />
    </Suspense>
  );
}

function ShellContent() {
  return (
    <Suspense fallback={<PageLoading />}>
      <Outlet />
    </Suspense>
  );
}

export const router = createBrowserRouter([
  {
    // Root layout: the desktop title bar (host only) above every route.
    element: (
      <DesktopFrame>
        <Outlet />
      </DesktopFrame>
    ),
    children: [
      {
        element: <OutsideShell />,
        children: [
          { path: "/login", element: <LoginPage /> },
          { path: "/select-workspace", element: <SelectWorkspacePage /> },
          { path: "/oauth/onboarding", element: <OnboardingPage /> },
        ],
      },
      { path: "/", element: <Navigate to="/board" replace /> },
      {
        element: <RequireSession />,
        children: [
          {
            element: <WorkspaceLayout />,
            children: [
              {
                element: <ShellContent />,
                children: [
                  { path: "/board", element: <SignedInHome /> },
                  { path: "/team", element: <TeamPage /> },
                  { path: "/settings", element: <WorkspaceSettingsPage /> },
                ],
              },
            ],
          },
        ],
      },
      { path: "*", element: <Navigate to="/board" replace /> },
    ],
  },
]);

export function App() {
  return (
    <>
      <RouterProvider router={router} />
      {/* Beside the router, so it shows over every page, the login page included. */}
      <UpdateBanner />
    </>
  );
}
