const under = (pathname: string, root: string) => pathname === root || pathname.startsWith(`${root}/`);

/** How the content area frames a route's page. */
export type ContentLayout = "page" | "docs" | "chat" | "meetings";

/** Docs get no inner margin, chat none on small screens, meetings a black background with black bars; every other page the standard margin. */
export function contentLayout(pathname: string): ContentLayout {
  if (under(pathname, "/meetings")) return "meetings";
  if (under(pathname, "/docs")) return "docs";
  if (under(pathname, "/chat")) return "chat";
  return "page";
}

const CLASSES: Record<ContentLayout, string> = {
  page: "p-4 md:p-6",
  docs: "p-0",
  chat: "p-0 md:p-6",
  meetings: "bg-black p-2 md:p-4",
};

/** The content area's classes for a route. */
export function contentClass(pathname: string): string {
  return CLASSES[contentLayout(pathname)];
}
