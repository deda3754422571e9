import { createBrowserRouter, Navigate, Outlet, RouterProvider, useNavigation } from "react-router-dom";
import { PageLoading } from "./PageLoading";
import { RequireSession } from "./RequireSession";
import { lazyRoute } from "./lazyRoute";
import { OUTSIDE_SHELL_ROUTES, SHELL_ROUTES } from "./routes";
import { DesktopFrame } from "../host/titlebar/DesktopFrame";
import { UpdateBanner } from "../host/update/UpdateBanner";

function OutsideShell() {
  // A page opened later shows a centred loading text while its module arrives.
  const loading = useNavigation().state === "loading";
  return loading ? <PageLoading fullScreen /> : <Outlet />;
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
        // The shell is a chunk of its own, so the login page never loads the sidebar.
        children: [{ ...lazyRoute("core", () => import("./shell/ShellLayout")), children: SHELL_ROUTES }],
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
