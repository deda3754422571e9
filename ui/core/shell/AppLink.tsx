import type { AnchorHTMLAttributes } from "react";
import { Link, useNavigate } from "react-router-dom";

/** Addresses that leave the web UI (or stay on the page) and so are plain anchors. */
export function isPlainAnchorAddress(href: string): boolean {
  return href === "" || /^(https?:|mailto:|tel:|#)/i.test(href);
}

interface AppLinkProps extends Omit<AnchorHTMLAttributes<HTMLAnchorElement>, "href"> {
  href: string;
  replace?: boolean;
}

/** A link: outside addresses are plain anchors, everything else navigates inside the web UI without a reload. */
export function AppLink({ href, replace, ...rest }: AppLinkProps) {
  if (isPlainAnchorAddress(href)) return <a href={href} {...rest} />;
  return <Link to={href} replace={replace} {...rest} />;
}

export interface PageNavigation {
  push(path: string): void;
  replace(path: string): void;
  back(): void;
  forward(): void;
  /** Kept for pages written against a router that had them; nothing to do here. */
  refresh(): void;
  prefetch(path: string): void;
}

/** The navigation operations pages use. */
export function usePageNavigation(): PageNavigation {
  const navigate = useNavigate();
  return {
    push: (path) => void navigate(path),
    replace: (path) => void navigate(path, { replace: true }),
    back: () => void navigate(-1),
    forward: () => void navigate(1),
    refresh: () => undefined,
    prefetch: () => undefined,
  };
}
