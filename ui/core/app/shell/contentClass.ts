const under = (pathname: string, root: string) => pathname === root || pathname.startsWith(`${root}/`);

/**
 * The content area's classes for a route: pages get an inner margin, except docs
 * (none), chat (none on small screens) and meetings (black background, black bars).
 */
export function contentClass(pathname: string): string {
  if (under(pathname, "/meetings")) return "bg-black p-2 md:p-4";
  if (under(pathname, "/docs")) return "p-0";
  if (under(pathname, "/chat")) return "p-0 md:p-6";
  return "p-4 md:p-6";
}
