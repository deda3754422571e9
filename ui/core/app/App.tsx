import { lazy, Suspense } from "react";
import { createBrowserRouter, Navigate, Outlet, RouterProvider } from "react-router-dom";
import { PageLoading } from "./PageLoading";
import { RequireSession } from "./RequireSession";
import { OUTSIDE_SHELL_ROUTES, SHELL_ROUTES } from "./routes";
import { DesktopFrame } from "../host/titlebar/DesktopFrame";
import { UpdateBanner } from "../host/update/UpdateBanner";

// The shell is a chunk of its own, so the login page never loads the sidebar.
const ShellLayout = lazy(() => import("./shell/ShellLayout"));

function OutsideShell() {
  return (
    <Suspense fallback={<PageLoading fullScreen />}>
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
      { element: <OutsideShell />, children: OUTSIDE_SHELL_ROUTES },
      { path: "/", element: <Navigate to="/board" replace /> },
      {
        element: <RequireSession />,
        children: [
          {
            element: (
              <Suspense fallback={<PageLoading fullScreen />}>
                <ShellLayout />
              </Suspense>
            ),
            children: SHELL_ROUTES,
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
