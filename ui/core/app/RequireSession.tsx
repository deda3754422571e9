import { Navigate, Outlet } from "react-router-dom";
import { getToken } from "../session/session";

/** Pages inside the shell open only with a session credential; everyone else goes to the login. */
export function RequireSession() {
  if (!getToken()) return <Navigate to="/login" replace />;
  return <Outlet />;
}
