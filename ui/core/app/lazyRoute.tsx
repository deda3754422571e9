import type { ComponentType } from "react";
import type { RouteObject } from "react-router-dom";
import { FullScreenLoading } from "./PageLoading";
import { loadDictionaries } from "../i18n/dictionaries";
import { getLocale } from "../i18n/locale";

type PageModule = { default: ComponentType };

/**
 * A route whose page module and its subsystem's texts load together. The router
 * loads the matched routes' modules in parallel before their first render, so
 * the first screen has no entry → chunk → render waterfall and no untranslated flash.
 */
export function lazyRoute(subsystem: string, load: () => Promise<PageModule>): Pick<RouteObject, "lazy" | "HydrateFallback"> {
  return {
    // Shown only while the first screen's modules load; later navigations show the layouts' own loading.
    HydrateFallback: FullScreenLoading,
    lazy: async () => {
      const [module] = await Promise.all([load(), loadDictionaries(getLocale(), subsystem)]);
      return { Component: module.default };
    },
  };
}
