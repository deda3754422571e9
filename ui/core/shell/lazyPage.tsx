import { lazy, Suspense, type ComponentType, type ReactNode } from "react";

type PageModule<P> = { default: ComponentType<P> } | ComponentType<P>;

/**
 * A page loaded on demand. The loader may give a module whose default export is
 * the page, or the page itself. A failed load is not retried: the router's error
 * screen takes the place of the page.
 */
export function lazyPage<P extends object>(load: () => Promise<PageModule<P>>, loading?: ReactNode): ComponentType<P> {
  const Page = lazy(async () => {
    const loaded = await load();
    return typeof loaded === "function" ? { default: loaded } : loaded;
  });
  return function LazyPage(props: P) {
    return (
      <Suspense fallback={loading ?? null}>
        <Page {...props} />
      </Suspense>
    );
  };
}
