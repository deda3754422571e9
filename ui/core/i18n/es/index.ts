import type { Dictionary } from "../translate";
import { coreEs } from "./core";
import { desktopEs } from "./desktop";
import { shellEs } from "./shell";
import { workspaceEs } from "./workspace";
import documentEs from "../../../collab/document/i18n/es";
import docsEs from "../../../collab/docs/i18n/es";

// One dictionary per area of the interface; when two areas hold the same key, the later one wins.
export const es: Dictionary = Object.assign({}, shellEs, coreEs, desktopEs, workspaceEs, documentEs, docsEs);
