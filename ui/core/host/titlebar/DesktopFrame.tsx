import { useMemo, type ReactNode } from "react";
import { hostInternals } from "../internals";
import { DesktopTitleBar } from "./DesktopTitleBar";

/**
 * The root layout's frame: inside the desktop host the title bar is the first
 * row and the pages scroll below it; elsewhere the pages are left as they are.
 */
export function DesktopFrame({ children }: { children: ReactNode }) {
  const inHost = useMemo(() => hostInternals() !== undefined, []);
  if (!inHost) return <>{children}</>;
  return (
    <div className="flex h-full flex-col">
      <DesktopTitleBar />
      <div className="min-h-0 flex-1 overflow-auto">{children}</div>
    </div>
  );
}
