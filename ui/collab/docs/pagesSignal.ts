import { DOCS_PAGES_CHANGED_EVENT } from "../../core/constants";

/** Who changed the page list: the tree, the page view, or an import. */
export type PagesChangeSource = "sidebar" | "page" | "external";

/** Tells the other docs views that the page list changed. */
export function signalPagesChanged(source: PagesChangeSource): void {
  window.dispatchEvent(new CustomEvent(DOCS_PAGES_CHANGED_EVENT, { detail: { source } }));
}

/** Calls `reload` when another view changed the page list; returns the unsubscribe. */
export function onPagesChanged(self: PagesChangeSource, reload: () => void): () => void {
  const listener = (event: Event) => {
    const source = (event as CustomEvent<{ source?: unknown }>).detail?.source;
    if (source !== self) reload();
  };
  window.addEventListener(DOCS_PAGES_CHANGED_EVENT, listener);
  return () => window.removeEventListener(DOCS_PAGES_CHANGED_EVENT, listener);
}
