import type { Dictionary } from "../translate";
import { coreEn } from "./core";
import { desktopEn } from "./desktop";
import { shellEn } from "./shell";
import { workspaceEn } from "./workspace";
import documentEn from "../../../collab/document/i18n/en";
import storageCoreEn from "../../storage/i18n/en";
import storageEn from "../../../business/storage/i18n/en";
import inboxEn from "../../inbox/i18n/en";
import tasksEn from "../../../work/tasks/i18n/en";
import realtimeEn from "../../realtime/i18n/en";
import boardEn from "../../../work/board/i18n/en";

// One dictionary per area of the interface; when two areas hold the same key, the later one wins.
export const en: Dictionary = Object.assign({}, boardEn, inboxEn, shellEn, coreEn, desktopEn, workspaceEn, documentEn, storageCoreEn, storageEn, tasksEn, realtimeEn);
