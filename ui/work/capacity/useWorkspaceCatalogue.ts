import { useEffect, useState } from "react";
import { BUILT_IN_FORMATS, DEFAULT_PLATFORMS, formatsOffered, platformsOffered } from "../tasks";
import { capacityApi, type CapacityApi } from "./api";
import type { CapacityCategory } from "./types";

export interface WorkspaceCatalogue {
  /** Loaded categories; empty before the answer and after a failure. */
  categories: CapacityCategory[];
  /** The formats a card offers: the built-in list, then the workspace's own. */
  formats: string[];
  /** The platforms a card offers: the "Plataformas" category, else the defaults. */
  platforms: string[];
}

const FALLBACK: WorkspaceCatalogue = { categories: [], formats: [...BUILT_IN_FORMATS], platforms: [...DEFAULT_PLATFORMS] };

/**
 * The formats and platforms a card offers, read from the workspace's catalogue
 * (task detail, planning, the service queue). A failed load keeps the built-in lists.
 */
export function useWorkspaceCatalogue(workspaceId: string | undefined, api: CapacityApi = capacityApi): WorkspaceCatalogue {
  const [loaded, setLoaded] = useState<{ workspaceId: string; catalogue: WorkspaceCatalogue } | undefined>(undefined);

  useEffect(() => {
    if (!workspaceId) return;
    let live = true;
    api.listCategories(workspaceId).then(
      (categories) => live && setLoaded({ workspaceId, catalogue: { categories, formats: formatsOffered(categories), platforms: platformsOffered(categories) } }),
      () => live && setLoaded({ workspaceId, catalogue: FALLBACK }),
    );
    return () => {
      live = false;
    };
  }, [api, workspaceId]);

  return loaded && loaded.workspaceId === workspaceId ? loaded.catalogue : FALLBACK;
}
