import type { Dictionary } from "../translate";
import { coreEs } from "./core";
import { desktopEs } from "./desktop";
import { shellEs } from "./shell";
import { workspaceEs } from "./workspace";
import documentEs from "../../../collab/document/i18n/es";
import storageCoreEs from "../../storage/i18n/es";
import storageEs from "../../../business/storage/i18n/es";
import inboxEs from "../../inbox/i18n/es";
import tasksEs from "../../../work/tasks/i18n/es";
import realtimeEs from "../../realtime/i18n/es";
import boardEs from "../../../work/board/i18n/es";

// One dictionary per area of the interface; when two areas hold the same key, the later one wins.
export const es: Dictionary = Object.assign({}, boardEs, inboxEs, shellEs, coreEs, desktopEs, workspaceEs, documentEs, storageCoreEs, storageEs, tasksEs, realtimeEs);
